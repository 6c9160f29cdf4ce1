#pragma once

#include <QtGlobal>

#define ZORN_EXPORT Q_DECL_EXPORT
