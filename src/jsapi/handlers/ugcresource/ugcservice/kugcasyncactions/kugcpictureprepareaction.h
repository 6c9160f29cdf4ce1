#pragma once

#include "kugcasyncaction.h"

class KUgcThumbnail;

// Gives a picture its thumbnail. A scaled one is a temporary file that lasts as long as this step,
// and goes on the "default" runner after it.
class KUgcPicturePrepareAction : public KUgcAsyncAction
{
    Q_OBJECT

public:
    ~KUgcPicturePrepareAction() override;

    void exec() override;

    // By the file's content, whatever its name.
    static bool isImageFormat(const QString &format, const QString &filePath);

protected:
    // A file in the own format serves as its own thumbnail; any other is scaled.
    void prepare(const QString &ownFormat, int maxSide);

private:
    void processImageCompress(int maxSide);
    void addThumbnail(const QString &filePath);

    std::shared_ptr<KUgcThumbnail> m_thumbnail;
};
