/*
 * Fills one shared record from the build's macros on the first Get.
 */
#include "platform/AppInfo.h"

namespace platform {

const AppInfo& AppInfo::Get() {
    static const AppInfo info{SECONDLOOK_APP_NAME, SECONDLOOK_PACKAGE_NAME, SECONDLOOK_VERSION_NAME,
                              SECONDLOOK_VERSION_CODE};
    return info;
}

}  // namespace platform
