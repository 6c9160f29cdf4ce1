#pragma once

// The few Windows calls that the module makes, done with what Linux has.

#include <win32/events.h>
#include <win32/files.h>
#include <win32/messages.h>
#include <win32/modules.h>
#include <win32/processes.h>
#include <win32/types.h>
#include <win32/unknown.h>
#include <win32/versioninfo.h>
