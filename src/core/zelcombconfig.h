#pragma once

#include <QJsonObject>

#include <optional>

// Reading the suite's remote configuration.

bool isZelCombServiceReady();

// The configuration of a module, or of one id within it, as JSON; empty when there is none.
QJsonObject readZelCombConfig(int moduleId, std::optional<int> id = {});

QVariant readZelCombValue(int moduleId, const QString &key, const QVariant &defaultValue);
