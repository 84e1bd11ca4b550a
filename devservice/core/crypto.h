#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace devsvc {

// Random bytes from OpenSSL's CSPRNG, as lower-case hex.
std::string randomHex(std::size_t bytes);
// Bearer token: 256 random bits.
std::string newToken();
// Tokens are stored only as this digest.
std::string sha256Hex(std::string_view text);

// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>"
std::string hashPassword(std::string_view password);
// A new password: 6 to 128 characters, taken exactly as typed. The problem, if any, as a
// sentence; nothing when the password may be used.
std::optional<std::string> passwordProblem(std::string_view password);
bool verifyPassword(std::string_view password, std::string_view stored);

// A password of letters and digits without look-alikes (0/O, 1/l/I).
std::string generatePassword(std::size_t length = 16);

} // namespace devsvc
