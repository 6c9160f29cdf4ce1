#pragma once

#include "core/base/kunknown.h"

#include <kvantilcorelite/ikvantilopbtnconfig.h>

#include <QObject>

#include <functional>

class KVantilOpBtnConfig : public QObject,
                           public kbase::KUnknown<IKVantilOpBtnConfig, kbase::KMultiThreadModel>
{
    Q_OBJECT

public:
    // The caller holds the new object's one reference.
    static HRESULT createInstance(IKVantilOpBtnConfig **out);

    void setScene(const QString &scene) override { m_scene = scene; }
    void setResource(const QString &resource) override { m_resource = resource; }
    void setDefaultConfig(const QJsonObject &config) override;
    void setPrivilegeNames(const QStringList &names) override { m_privilegeNames = names; }
    void init() override;
    OpBtnStyleSet getConfig() override { return m_current; }

signals:
    void sigBtnConfigChanged();

private slots:
    void onUserInfoChanged();

private:
    KVantilOpBtnConfig();

    void followAccount();
    QUrl configUrl() const;
    void requestConfig();
    void resetToDefault() { m_current = m_default; }

    static OpBtnStyleSet parseConfig(const QJsonObject &root);
    static std::pair<OpBtnStyle, OpBtnStyle> parseButton(const QJsonObject &button);
    static OpBtnStyle parseStyle(const QJsonObject &style);

    OpBtnStyleSet m_current;
    OpBtnStyleSet m_default;
    QString m_scene;
    QString m_resource;
    QStringList m_privilegeNames;
    const std::function<void()> m_requestSoon;
};
