#include "platform/AppInfo.h"

namespace platform {

const AppInfo& AppInfo::Get() {
    static const AppInfo info;
    return info;
}

}  // namespace platform
