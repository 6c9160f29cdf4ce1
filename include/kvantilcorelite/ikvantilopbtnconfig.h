#pragma once

#include <QColor>
#include <QIcon>
#include <QJsonObject>
#include <QStringList>

#include <windows.h>

#include <array>

// One button in one state. What is not configured is null, empty or invalid. Hosts share this
// layout: never reorder the fields.
struct OpBtnStyle
{
    struct Colors
    {
        QColor normal;
        QColor pressed;
        QColor hovered;
    };

    QIcon icon;
    QString title;
    QString payConfig;
    QString skuKey;
    Colors button;
    Colors text;
    Colors darkButton;
    Colors darkText;
};

// The place of each button, in each of its two states, in a set.
namespace OpBtn {
enum Index {
    FreeUsePass,
    FreeUseFail,
    DefaultPass,
    DefaultFail,
    CommercialPass,
    CommercialFail,
    RetailPayPass,
    RetailPayFail,
    Count
};
} // namespace OpBtn

using OpBtnStyleSet = std::array<OpBtnStyle, OpBtn::Count>;

// The styles of one panel's operation buttons, from the marketplace. Use it on the GUI thread.
// Hosts call the operations by position: never reorder them.
//
// The object emits sigBtnConfigChanged() whenever a fetch has ended:
//
//     auto *sender = dynamic_cast<QObject *>(config);
//     connect(sender, SIGNAL(sigBtnConfigChanged()), this, SLOT(restyle()));
class IKVantilOpBtnConfig : public IUnknown
{
public:
    static constexpr IID kIid{
        0x6e05d0e9, 0x5521, 0x40fd, {0xbb, 0x4b, 0x9f, 0x1b, 0x24, 0xd9, 0x4b, 0xc5}};

    // Each fetch reads these anew.
    virtual void setScene(const QString &scene) = 0;
    virtual void setResource(const QString &resource) = 0;

    // The styles from init() until the first fetch has ended, and after one that has failed.
    // "new_default" holds them in the form of the marketplace's answer.
    virtual void setDefaultConfig(const QJsonObject &config) = 0;
    // Before init(): the privileges whose change calls for a fetch. Without names, any does.
    virtual void setPrivilegeNames(const QStringList &names) = 0;

    // Fetches the styles soon, and again whenever the account changes.
    virtual void init() = 0;
    virtual OpBtnStyleSet getConfig() = 0;

protected:
    virtual ~IKVantilOpBtnConfig() = default;
};
