/*
 * Defines the export mark, which stands for Q_DECL_EXPORT in the library and its users alike.
 */
#pragma once

#include <QtGlobal>

#define TLXLITE_EXPORT Q_DECL_EXPORT
