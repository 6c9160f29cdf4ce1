#pragma once

#include <QMap>
#include <QPointer>

namespace vantil::base {

// Builds the subclasses of a QObject class by key, and shares each object for as long as it lives.
// It takes no lock: use it on one thread.
template<typename Base, typename Key, typename Argument>
class KClassFactory
{
public:
    // Offers one class under a key while it exists. Of two items with one key, the later wins.
    class Item
    {
        Q_DISABLE_COPY_MOVE(Item)

    public:
        explicit Item(const Key &key)
            : m_key(key)
        {
            registry().insert(m_key, this);
        }

        virtual ~Item()
        {
            if (registry().value(m_key) == this)
                registry().remove(m_key);
        }

        virtual Base *create(const Argument &argument) const = 0;

    private:
        const Key m_key;
    };

    // The key's living object, or else a new one built from the argument. Null for an unknown key.
    static Base *create(const Key &key, const Argument &argument)
    {
        static QMap<Key, QPointer<Base>> instances;
        if (Base *living = instances.value(key))
            return living;

        const Item *item = registry().value(key);
        Base *object = item ? item->create(argument) : nullptr;
        if (object)
            instances.insert(key, object);
        return object;
    }

    // In ascending order.
    static QList<Key> keys() { return registry().keys(); }

private:
    // Built by the first item, so it outlives them all.
    static QMap<Key, const Item *> &registry()
    {
        static QMap<Key, const Item *> items;
        return items;
    }
};

template<typename Base, typename Derived, typename Key, typename Argument>
class KClassFactoryItem : public KClassFactory<Base, Key, Argument>::Item
{
public:
    using KClassFactory<Base, Key, Argument>::Item::Item;

    Base *create(const Argument &argument) const override { return new Derived(argument); }
};

} // namespace vantil::base
