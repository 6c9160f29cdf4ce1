/*
 * Holds the handler factory to what a host relies on: its keys, the one handler shared for a key
 * until it is deleted, and the order of the handler's virtual functions. The last test calls those
 * functions through the table itself, without their names.
 */
#include "resource.h"

#include <QPointer>

namespace {

using ResourceFactory = PlainApplicationTest;

// Calls an operation by its position alone. The destructor takes the table's first two entries.
template<typename Result, typename... Args>
Result callSlot(IKVantilResourceHandler *handler, int slot, Args... args)
{
    using Operation = Result (*)(IKVantilResourceHandler *, Args...);
    // The object begins with the address of its virtual table. With two entries for the
    // destructor, slot 1 is entry 2, hence the + 1 below. Nothing checks the types, so Result and
    // the arguments must match the operation; a reference is passed as a pointer.
    const Operation *table = *reinterpret_cast<const Operation **>(handler);
    return table[slot + 1](handler, args...);
}

TEST_F(ResourceFactory, ListsItsKeysInOrderAndKnowsNoOthers)
{
    EXPECT_EQ(coreLite()->getResourceHandlerTypes(),
              QStringList({"charts", "commercial", "datareport", "dscharts", "font", "icons",
                           "orvochangetemplate", "orvostyleset", "pictureframe", "picturemask",
                           "pictures", "smartgraph", "smarttemplate", "sound", "template",
                           "textbox", "video", "wordart"}));
    EXPECT_EQ(coreLite()->createResourceHandler(""), nullptr);
    EXPECT_EQ(coreLite()->createResourceHandler("Font"), nullptr);
}

TEST_F(ResourceFactory, SharesAHandlerUntilTheHostDeletesIt)
{
    IKVantilResourceHandler *handler = coreLite()->createResourceHandler("font");
    EXPECT_EQ(coreLite()->createResourceHandler("font"), handler);

    const QPointer<QObject> object = dynamic_cast<QObject *>(handler);
    ASSERT_TRUE(object);
    EXPECT_EQ(qobject_cast<IKVantilResourceHandler *>(object), handler);
    EXPECT_STREQ(object->metaObject()->className(), "KxResourcesHandler");
    ASSERT_TRUE(object->parent()->inherits("KxResourcesHandlerHosts"));

    delete handler;
    EXPECT_FALSE(object);
    // Asks the factory again, which must make a new handler instead of giving out the deleted one.
    Resource font("font", {{"resourceUrl", "http://h/f.zip"}});
    EXPECT_EQ(font.localPath(), shopPath("font/7/f.zip"));
}

TEST_F(ResourceFactory, AHostCanCallTheOperationsByPosition)
{
    Resource icon("icons", json("{'resourceUrl':'http://h/i.svg','hoverUrl':'http://h/h.png'}"));
    IKVantilResourceHandler *handler = icon.handler;
    KxResourcesHandlerArgs *args = &icon.args;
    // The record has no groupId, id or name, so only the two semicolons between them are left:
    // 3b3b in hex.
    const QString path = shopPath("icons/3b3b.svg");
    const QString action = "open";
    ASSERT_TRUE(writeFile(path, "icon"));

    // Though the icon's file is there, it is not ready until operation 2 has completed the
    // arguments.
    EXPECT_FALSE(callSlot<bool>(handler, 1, args));
    callSlot<void>(handler, 2, args);
    EXPECT_TRUE(callSlot<bool>(handler, 1, args));
    EXPECT_EQ(callSlot<QString>(handler, 3, args), path);
    EXPECT_EQ(callSlot<QString>(handler, 4, args), shopPath("icons/hover/3b3b.png"));
    EXPECT_EQ(callSlot<QString>(handler, 5, args), "");
    EXPECT_EQ(callSlot<QVariant>(handler, 6, &action, true), QStringList{"chinaVision"});
    EXPECT_EQ(callSlot<KxResourcesDownloadPlan>(handler, 7, args).targetDir, shopPath("icons"));
}

} // namespace
