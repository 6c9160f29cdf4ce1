#include <kvantilcorelite/exports.h>

#include "core/kvantilcorelitemgr.h"

IKVantilCoreLite *GetIKVantilCoreLite()
{
    return KVantilCoreLiteMgr::instance();
}
