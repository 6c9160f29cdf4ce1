#pragma once

#include <QColor>

// The colour of a token, such as "zu-color-text-primary", in the current skin.
QColor commonThemeColor(const QString &name, const QColor &fallback = {});

// "rgba(r,g,b,a)", each from 0 to 255.
QString colorToString(const QColor &color);

// Adds a theme folder to the application's skin, unless it has one of that name already.
bool registerSkinSubPackage(const QString &name, const QString &path, const QString &extra);
