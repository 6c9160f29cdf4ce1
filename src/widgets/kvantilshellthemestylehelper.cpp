/*
 * Serves theme colours and numbers from XML files, for whichever skin is current at the moment of
 * the lookup. A successful load() remembers the file's path and the skin it was read for, beside
 * the styles themselves. Lookups go through currentStyle(), which notices that the skin has
 * changed and reads the file again from that path, so a caller need not load again after a switch.
 */
#include "kvantilshellthemestylehelper.h"

#include "core/base/kperappsingleton.h"
#include "domelements.h"

#include <tlxlite/theme/kdrawhelper.h>

#include <QDebug>
#include <QFile>

namespace {

// A file that can't be opened is parsed as empty content, which is no valid document, so both
// kinds of failure end in the warning below.
bool parseFile(const QString &path, QDomDocument &document)
{
    QFile file(path);
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();

    QString message;
    int line = 0;
    if (document.setContent(content, &message, &line))
        return true;

    qWarning() << "KDomDocument:" << line << ":" << message;
    return false;
}

void parseThemeStyle(const QDomElement &element, KVantilThemeStyle &style)
{
    for (const QDomElement &item : elementsFrom(element)) {
        const QString name = item.attribute("name");
        const QString value = item.attribute("value");
        if (item.tagName() == "hint") {
            // Text that is no number is stored as 0, and a lookup then finds that 0 instead of the
            // caller's default.
            style.hints.insert(name, value.toInt());
        } else if (item.tagName() == "color") {
            const QColor color = KDrawHelper::stringToColor(value);
            style.colors.insert(name, color);
            // Sub-items take their parent's colour: an item "a" with the sub-items "b" and "c"
            // gives three entries of one colour.
            for (const QDomElement &child : elementsFrom(item)) {
                if (child.tagName() == "subItem")
                    style.colors.insert(child.attribute("name"), color);
            }
        }
    }
}

} // namespace

KVantilShellThemeStyleHelper *KVantilShellThemeStyleHelper::instance()
{
    return vantil::base::KPerAppSingleton<KVantilShellThemeStyleHelper>::instance();
}

bool KVantilShellThemeStyleHelper::load(const QString &id, const QString &xmlPath)
{
    // The path of an id that was not loaded before is empty when currentStyle() passes it on, and
    // ends here.
    if (id.isEmpty() || !QFile::exists(xmlPath))
        return false;

    const QString skin = KDrawHelper::getCurrentSkinNameFromTheme();
    if (isLoaded(id, skin))
        return true;

    QDomDocument document;
    if (!parseFile(xmlPath, document))
        return false;

    const QDomElement theme = document.documentElement().firstChildElement("theme");
    for (const QDomElement &style : elementsFrom(theme, "style")) {
        const QString styleClass = style.attribute("class");
        // Styles of other skins are skipped. Those of skins loaded earlier stay in the map,
        // because their class names differ.
        if (styleClass.endsWith(skin))
            parseThemeStyle(style, m_styles[styleClass]);
    }
    // Recorded after the parsing has succeeded, so that a failure leaves the id due for another
    // attempt at the next lookup.
    m_stylePaths.insert(id, xmlPath);
    m_loadedSkins.insert(id, skin);
    return true;
}

QColor KVantilShellThemeStyleHelper::color(const QString &id, const QString &className,
                                           const QString &name, const QColor &defaultColor)
{
    return currentStyle(id, className).colors.value(name, defaultColor);
}

int KVantilShellThemeStyleHelper::hint(const QString &id, const QString &className,
                                       const QString &name, int defaultValue)
{
    return currentStyle(id, className).hints.value(name, defaultValue);
}

bool KVantilShellThemeStyleHelper::isLoaded(const QString &id, const QString &skin) const
{
    return m_loadedSkins.contains(id) && m_loadedSkins.value(id) == skin;
}

KVantilThemeStyle KVantilShellThemeStyleHelper::currentStyle(const QString &id,
                                                             const QString &className)
{
    const QString skin = KDrawHelper::getCurrentSkinNameFromTheme();
    if (!isLoaded(id, skin))
        load(id, m_stylePaths.value(id));
    // For the class "Button" and the skin "dark" the key is "Button_dark". Without such a style an
    // empty one comes back, and the callers' defaults apply.
    return m_styles.value(className + '_' + skin);
}
