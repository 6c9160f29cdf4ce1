#pragma once

#include <QColor>
#include <QString>

// Colours and whole numbers that depend on the skin, from theme style files:
//
//     <styles>
//       <theme>
//         <style class="KFoo_dark">
//           <color name="text" value="#eceef1"><subItem name="icon"/></color>
//           <hint name="radius" value="4"/>
//         </style>
//       </theme>
//     </styles>
//
// The module owns this object. GUI thread only. Hosts call the operations by position: never
// reorder them.
class IKVantilShellThemeStyleHelper
{
public:
    virtual ~IKVantilShellThemeStyleHelper() = default;

    // Registers a file under an id and reads the styles of the current skin, unless the id has
    // been read for that skin already. False for an empty id and a missing or malformed file.
    virtual bool load(const QString &id, const QString &xmlPath) = 0;

    // An item of the style "<className>_<skin>". The first lookup after a change of skin reads the
    // id's file again.
    virtual QColor color(const QString &id, const QString &className, const QString &name,
                         const QColor &defaultColor) = 0;
    virtual int hint(const QString &id, const QString &className, const QString &name,
                     int defaultValue) = 0;
};
