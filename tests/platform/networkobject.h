#pragma once

#include <kvantilbase/ikvantilnetwork.h>
#include <zorn/pluginconfig.h>

#include <QLibrary>

// The network object, reached as the module reaches it.
inline IKVantilNetWork *networkObject()
{
    const auto get = reinterpret_cast<decltype(&GetVantilNetWork)>(QLibrary::resolve(
        zorn::pluginconfig::getPluginPath("kvantilbase", "kvantilbase.so"), "GetVantilNetWork"));
    return get();
}
