/*
 * Turns the raw text of a request body into a JSON object in three checks: a scan of the nesting
 * depth, the parse, and the type of the top value. The scan comes before the parse because it has
 * to stop a deep body while it is still plain text.
 */
#include "http/json_body.h"

#include "http/api_error.h"

#include <algorithm>
#include <string>

namespace devsvc {

std::size_t nestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inText = false;
    bool escaped = false;
    for (const char c : text) {
        if (inText) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            // The text [[1],{}] takes the depth through 1, 2, 1, 2, 1, 0 and answers 2.
            deepest = std::max(deepest, ++depth);
            if (deepest > limit)
                return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth is unsigned, so a stray closing bracket is ignored rather than counted
            // below 0.
            --depth;
        }
    }
    return deepest;
}

Json parseBody(std::string_view text) {
    if (nestingDepth(text, kMaxBodyDepth) > kMaxBodyDepth)
        throw invalid("body", "The request body is nested too deeply (at most " +
                                  std::to_string(kMaxBodyDepth) + " levels).");
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded())
        throw invalid("body", "The request body is not valid JSON.");
    if (!parsed.is_object())
        throw invalid("body", "The request body must be a JSON object.");
    return parsed;
}

} // namespace devsvc
