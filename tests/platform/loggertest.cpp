/*
 * Logs texts with control, separator and direction characters, then compares the lines read back
 * with their escaped forms and searches the raw file for control bytes.
 */
#include "suite/files.h"
#include "suite/journals.h"

#include <tlxlite/core/kxloggerlite.h>
#include <zorn/dirs.h>

#include <gmock/gmock.h>

namespace {

// A text may come from a page, so whatever it holds must neither end the line it is written on,
// begin another, nor steer the terminal or the editor it is read in.
TEST(Logger, ALineShowsAllItsTextAsItIsAndNothingElse)
{
    // The escaped forms are raw strings, so \n there is a backslash and an n. A backslash in the
    // text itself stays single, as the last row shows. The row with a null gives its length, 7, or
    // the text would end there.
    const struct
    {
        const char *name;
        QString text;
        QString shown;
    } rows[] = {
        {"line feed", "one\ntwo", R"(one\ntwo)"},
        {"carriage return", "hidden\r2027-01-01 info [tag] forged",
         R"(hidden\r2027-01-01 info [tag] forged)"},
        {"escape sequence", "\x1b[1A\x1b[2Kforged", R"(\x1b[1A\x1b[2Kforged)"},
        {"tab and other C0", QString::fromLatin1("a\tb\0c\x0b\x0c", 7), R"(a\tb\x00c\x0b\x0c)"},
        {"delete", "a\x7f", R"(a\x7f)"},
        {"C1: next line and control sequence", QString::fromUtf16(u"a\u0085b\u009b2K"),
         R"(a\x85b\x9b2K)"},
        {"line and paragraph separators", QString::fromUtf16(u"a\u2028b\u2029c"),
         R"(a\u2028b\u2029c)"},
        {"direction override", QString::fromUtf16(u"txt.\u202eexe"), R"(txt.\u202eexe)"},
        {"tag beyond the basic plane", QString::fromUcs4(U"a\U000E0041b"), R"(a\U000e0041b)"},
        {"text of any script", QString::fromUtf16(u"字体 é ✓ \U0001F600 \\n"),
         QString::fromUtf16(u"字体 é ✓ \U0001F600 \\n")},
    };
    QStringList shown;
    for (const auto &row : rows) {
        KxLoggerLite::writeInfo(L"tag", row.text.toStdWString());
        shown.append("[tag] " + row.shown);
    }
    // The tag has to be escaped just like the text.
    KxLoggerLite::writeWarning(L"\x1b[2Kta\rg", L"text");
    shown.append(R"([\x1b[2Kta\rg] text)");

    EXPECT_EQ(logLines(), shown);
    const QByteArray log = readFile(zorn::dirs::officeHome() + "/log.txt");
    // Ten rows and the warning make 11 lines, so a line feed let through would make it 12.
    EXPECT_EQ(log.count('\n'), shown.size());
    QByteArray unshown;
    for (const char byte : log) {
        // Without the cast, a signed char would make the bytes of UTF-8 characters negative and so
        // count them as control bytes.
        if (byte != '\n' && (uchar(byte) < 0x20 || byte == 0x7f))
            unshown.append(byte);
    }
    EXPECT_EQ(unshown, QByteArray());
}

} // namespace
