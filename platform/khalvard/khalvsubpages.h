#pragma once

#include <QStringList>
#include <QVariant>

#include <deque>

// One document of a page. There are no editors here, so it is only what it was opened with.
struct KHalvSubPage
{
    QStringList files;
    QVariantMap options;
};

class KHalvSubPages
{
public:
    void add(KHalvSubPage subPage) { m_subPages.push_back(std::move(subPage)); }

    // The newest; null while there is none.
    KHalvSubPage *currentSubPage() { return m_subPages.empty() ? nullptr : &m_subPages.back(); }

private:
    std::deque<KHalvSubPage> m_subPages;
};
