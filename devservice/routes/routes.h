/*
 * Declares one registration function per area of the service and the one that calls them all. Each
 * adds its handlers to the router it is given, so a caller needs only registerAllRoutes.
 */
#pragma once

namespace devsvc {

// A forward declaration is enough for references; a source that calls the router's methods has to
// include its header itself.
class Router;

void registerAuthRoutes(Router& router);
void registerDashboardRoutes(Router& router);
void registerAttendanceRoutes(Router& router);
void registerAuditRoutes(Router& router);
void registerStaffAttendanceRoutes(Router& router);
void registerAcademicsRoutes(Router& router);
void registerStudentRoutes(Router& router);
void registerFeeRoutes(Router& router);
void registerNoticeRoutes(Router& router);
void registerStaffRoutes(Router& router);
void registerFinanceRoutes(Router& router);
void registerExamRoutes(Router& router);
void registerLeaveRoutes(Router& router);
void registerLibraryRoutes(Router& router);
void registerSalaryRoutes(Router& router);
void registerSettingsRoutes(Router& router);
void registerBackupRoutes(Router& router);
void registerRecycleBinRoutes(Router& router);
void registerCertificateRoutes(Router& router);

void registerAllRoutes(Router& router);

} // namespace devsvc
