// What every named operation hands its caller, taken from a decoded 2xx answer.
//
// Input: the first byte picks the operation; the rest is the body of a 200 application/json
// answer, decoded as the request primitives decode it.
#include "fuzz_support.h"

#include "services/api_service.h"

#include <iterator>
#include <string_view>

using namespace erp;

namespace {

// How an operation picks its result from the answer.
enum class Pick {
    Whole,        // the answer; the page shows its "message"
    Data,         // "data" unchanged
    DataObject,   // "data" as an object
    None,         // success only
    ObjectList,   // the objects of a "data" array
    Dashboard,    // DashboardPayload of the data object
    Login,        // token, user and school of the data object
    SessionCheck, // the user check of a resumed session
};

struct Operation {
    const char* name;
    Pick pick;
};

// The first input byte, modulo the 72 entries, is the index here: 69 and 141 both pick login.
// Inserting or reordering entries changes what a saved input exercises, and entries past 256 would
// be out of reach of one byte.
constexpr Operation kOperations[] = {
    {"fetchDashboard", Pick::Dashboard},
    {"fetchAcademics", Pick::DataObject},
    {"fetchStudents", Pick::ObjectList},
    {"fetchAttendanceSummary", Pick::DataObject},
    {"fetchAttendanceRegister", Pick::DataObject},
    {"fetchStaffAttendance", Pick::DataObject},
    {"fetchStaff", Pick::Data},
    {"fetchFeeCounter", Pick::DataObject},
    {"fetchNotices", Pick::Data},
    {"fetchSalaries", Pick::Data},
    {"fetchExaminations", Pick::Data},
    {"fetchLeaves", Pick::Data},
    {"fetchLibrary", Pick::Data},
    {"fetchFinance", Pick::Data},
    {"fetchTransferCertificates", Pick::Data},
    {"fetchBackup", Pick::Data},
    {"fetchRecycleBin", Pick::Data},
    {"fetchSettings", Pick::DataObject},
    {"createAcademicSession", Pick::Whole},
    {"updateAcademicSession", Pick::Whole},
    {"createSchoolClass", Pick::Whole},
    {"updateSchoolClass", Pick::Whole},
    {"createStudent", Pick::Whole},
    {"updateStudent", Pick::Whole},
    {"createStaff", Pick::Whole},
    {"updateStaff", Pick::Whole},
    {"createFeeHead", Pick::Whole},
    {"updateFeeHead", Pick::Whole},
    {"updateNotice", Pick::None},
    {"createSalaryPayment", Pick::Whole},
    {"createExam", Pick::Whole},
    {"updateExam", Pick::Whole},
    {"createStaffLeave", Pick::Whole},
    {"createStudentLeave", Pick::Whole},
    {"createBook", Pick::Whole},
    {"updateBook", Pick::Whole},
    {"createIncome", Pick::Whole},
    {"createExpense", Pick::Whole},
    {"createTransferCertificate", Pick::Whole},
    {"updateSettings", Pick::None},
    {"createNotice", Pick::None},
    {"collectFee", Pick::Whole},
    {"saveStudentAttendance", Pick::Whole},
    {"notifyAttendanceAbsentees", Pick::Whole},
    {"saveStaffAttendance", Pick::Whole},
    {"activateAcademicSession", Pick::Whole},
    {"deleteAcademicSession", Pick::Whole},
    {"deleteSchoolClass", Pick::Whole},
    {"deleteStudent", Pick::Whole},
    {"deleteStudentAttendance", Pick::Whole},
    {"deleteStaff", Pick::Whole},
    {"toggleStaffStatus", Pick::Whole},
    {"deleteFeeHead", Pick::Whole},
    {"deleteNotice", Pick::None},
    {"togglePinNotice", Pick::None},
    {"deleteSalaryPayment", Pick::Whole},
    {"deleteExam", Pick::Whole},
    {"approveLeave", Pick::None},
    {"rejectLeave", Pick::None},
    {"deleteLeave", Pick::None},
    {"deleteBook", Pick::Whole},
    {"returnBookIssue", Pick::Whole},
    {"deleteIncome", Pick::Whole},
    {"deleteExpense", Pick::Whole},
    {"generateBackup", Pick::None},
    {"deleteBackup", Pick::None},
    {"restoreRecycleBinItem", Pick::None},
    {"forceDeleteRecycleBinItem", Pick::None},
    {"emptyRecycleBin", Pick::None},
    {"login", Pick::Login},
    {"logout", Pick::None},
    {"restoreSession", Pick::SessionCheck},
};

// A missing or null member does not count as wrong: with Object wanted, null passes, while [] and
// 5 are wrong. The checks below use this to tell a due refusal from an undue one.
bool isWrongKind(const JsonValue& value, JsonValue::Kind wanted) {
    return !value.isAbsentOrNull() && value.kind() != wanted;
}

// A message of any kind but null is turned into text, not just a string; getting through that
// without a crash is the whole test.
void readBanner(const JsonValue& answer) {
    const JsonValue message = answer["message"];
    if (!message.isAbsentOrNull())
        (void)message.textForm();
}

// Holds dataObjectOf to its rule in both directions: a result is accepted only where data was an
// object, null or missing, and a ResponseTypeError only where it was something else. A failed
// check aborts instead of throwing, so it cannot slip into the catch.
void readDataObject(const JsonValue& answer) {
    const JsonValue data = answer["data"];
    try {
        const JsonValue object = dataObjectOf(answer);
        fuzz::check(!isWrongKind(data, JsonValue::Kind::Object), "a non-object data is refused");
        fuzz::check(object.isObject(), "the data object is an object");
        fuzz::forEachValue(object, fuzz::readEveryWay);
    } catch (const ResponseTypeError&) {
        fuzz::check(isWrongKind(data, JsonValue::Kind::Object),
                    "only a data of another kind is refused");
    }
}

void readObjectList(const JsonValue& answer) {
    const JsonValue data = dataOf(answer);
    const JsonList objects = objectElementsOf(data);
    // Counted apart from objectElementsOf, so that both lost and extra elements show: [{}, 1,
    // null, {}] must keep 2.
    std::size_t expected = 0;
    for (const JsonValue& element : data.elements())
        expected += element.isObject() ? 1 : 0;
    fuzz::check(objects.size() == expected, "every object element is kept, nothing else");
    for (const JsonValue& object : objects)
        fuzz::check(object.isObject(), "kept elements are objects");
}

void readDashboard(const JsonValue& answer) {
    try {
        const DashboardPayload payload = DashboardPayload::fromJson(dataObjectOf(answer));
        for (const ClassStrengthPoint& point : payload.classStrength)
            (void)point.fullName.size();
        for (const NoticeItem& notice : payload.recentNotices)
            (void)notice.publishDate.size();
        for (const AcademicSessionItem& session : payload.academicSessions)
            (void)session.name.size();
        if (payload.school)
            (void)payload.school->toJson();
    } catch (const ResponseTypeError&) {
        const JsonValue data = answer["data"];
        // A refusal must come from data or one of these four members being of the wrong kind
        // itself: recent_notices as 5 may cause it, but [5] must not, since the list is still an
        // array. When data is already wrong, the first test settles it and the members are not
        // looked up.
        fuzz::check(isWrongKind(data, JsonValue::Kind::Object) ||
                        isWrongKind(data["stats"], JsonValue::Kind::Object) ||
                        isWrongKind(data["class_strength"], JsonValue::Kind::Array) ||
                        isWrongKind(data["recent_notices"], JsonValue::Kind::Array) ||
                        isWrongKind(data["academic_sessions"], JsonValue::Kind::Array),
                    "the dashboard fails only on a member of the wrong kind");
    }
}

// As login reads its answer.
void readLogin(const JsonValue& answer) {
    try {
        const JsonValue data = dataObjectOf(answer);
        const JsonValue token = data["token"];
        // Without a token text the reading ends here, and user and school are left alone.
        if (token.isAbsentOrNull() || token.textForm().isEmpty())
            return;
        const JsonValue user = data["user"];
        // A missing user becomes an empty object, but a user of another kind, such as 5, is passed
        // on as it is and must not raise a ResponseTypeError: the catch below accepts one only for
        // data.
        const UserInfo info =
            UserInfo::fromJson(user.isAbsentOrNull() ? JsonValue::emptyObject() : user);
        (void)info.displayRole();
        (void)info.toJson();
        if (data["school"].isObject())
            (void)SchoolInfo::fromJson(data["school"]).toJson();
    } catch (const ResponseTypeError&) {
        fuzz::check(isWrongKind(answer["data"], JsonValue::Kind::Object),
                    "login fails only on a data of another kind");
    }
}

// As restoreSession reads the answer of its check.
void readSessionCheck(const JsonValue& answer) {
    // Read directly instead of through dataObjectOf, so a data or user that is not an object ends
    // the reading quietly. There is no catch here: an exception from the records reaches libFuzzer
    // as a crash.
    const JsonValue data = answer["data"];
    if (!data.isObject() || !data["user"].isObject())
        return;
    (void)UserInfo::fromJson(data["user"]).toJson();
    if (data["school"].isObject())
        (void)SchoolInfo::fromJson(data["school"]).toJson();
}

} // namespace

// Decodes the body once, then hands the answer to the reader for the chosen pick. The size test
// comes first because data[0] is read next; an input of one byte means an empty body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const Operation& operation = kOperations[data[0] % std::size(kOperations)];
    // Declared outside the try so that the readers run after it: an ApiException thrown by one of
    // them is not mistaken for a refused body.
    JsonValue answer;
    try {
        answer = ErpApiService::_decodeResponse(200, "application/json",
                                                fuzz::bytesOf(data + 1, size - 1));
    } catch (const ApiException&) {
        // A body the decoder refuses gives the operation no result to read, so it is not a failure
        // here.
        return 0;
    }
    switch (operation.pick) {
    case Pick::Whole:
        readBanner(answer);
        break;
    case Pick::Data:
        // No kind is insisted on, since data is handed over unchanged; each value in it only has
        // to withstand the readers.
        fuzz::forEachValue(dataOf(answer), fuzz::readEveryWay);
        break;
    case Pick::DataObject:
        readDataObject(answer);
        break;
    case Pick::None:
        // The caller gets no value from the answer, so the decode above is all there is to test.
        break;
    case Pick::ObjectList:
        readObjectList(answer);
        break;
    case Pick::Dashboard:
        readDashboard(answer);
        break;
    case Pick::Login:
        readLogin(answer);
        break;
    case Pick::SessionCheck:
        readSessionCheck(answer);
        break;
    }
    return 0;
}
