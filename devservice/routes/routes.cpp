#include "routes/routes.h"

namespace devsvc {

void registerAllRoutes(Router& router) {
    registerAuthRoutes(router);
    registerDashboardRoutes(router);
}

} // namespace devsvc
