#pragma once

#include <QtGlobal>

#define KHALVARD_EXPORT Q_DECL_EXPORT
