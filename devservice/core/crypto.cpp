/*
 * Makes and checks the service's secrets on top of OpenSSL: random tokens and passwords, SHA-256
 * digests and salted PBKDF2 password hashes. A stored hash carries its own scheme, iteration count
 * and salt, so verifyPassword can repeat the derivation of hashPassword without any other state.
 * Random values come from one helper that throws when OpenSSL fails, so a failed draw never turns
 * into a token, salt or password.
 */
#include "core/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace devsvc {

namespace {

// Applies to new hashes only: verifyPassword uses the count stored with the hash, so a change here
// leaves existing passwords valid.
constexpr int kIterations = 310000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
constexpr std::string_view kScheme = "pbkdf2-sha256";

std::vector<unsigned char> randomBytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("the random generator failed");
    return bytes;
}

std::string toHex(const unsigned char* data, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0f];
    }
    return out;
}

// Takes digits of either case, two to a byte. On failure out may hold the bytes read so far.
bool fromHex(std::string_view hex, std::vector<unsigned char>& out) {
    if (hex.size() % 2 != 0)
        return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        // from_chars stops at the first character that is no hex digit, so "4g" reads as 4 with
        // end one short and is refused by the check below.
        const auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        if (ec != std::errc{} || end != hex.data() + i + 2)
            return false;
        out.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

std::vector<unsigned char> derive(std::string_view password, const std::vector<unsigned char>& salt,
                                  int iterations, std::size_t length) {
    std::vector<unsigned char> out(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(length), out.data()) != 1)
        throw std::runtime_error("password hashing failed");
    return out;
}

} // namespace

std::string randomHex(std::size_t bytes) {
    const auto data = randomBytes(bytes);
    return toHex(data.data(), data.size());
}

std::string newToken() {
    return randomHex(32);
}

std::string sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("hashing failed");
    return toHex(digest, size);
}

std::optional<std::string> passwordProblem(std::string_view password) {
    if (password.size() < 6)
        return "The password must be at least 6 characters.";
    if (password.size() > 128)
        return "The password may not be longer than 128 characters.";
    return std::nullopt;
}

std::string hashPassword(std::string_view password) {
    // A new salt each time, so hashing one password twice gives two different texts.
    const auto salt = randomBytes(kSaltBytes);
    const auto hash = derive(password, salt, kIterations, kHashBytes);
    return std::string(kScheme) + '$' + std::to_string(kIterations) + '$' +
           toHex(salt.data(), salt.size()) + '$' + toHex(hash.data(), hash.size());
}

bool verifyPassword(std::string_view password, std::string_view stored) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t sep = stored.find('$', start);
        parts.push_back(stored.substr(start, sep - start));
        if (sep == std::string_view::npos)
            break;
        start = sep + 1;
    }
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    int iterations = 0;
    // The whole part must be a positive number that fits an int; "12x" or an overflow makes the
    // answer false, not an exception.
    const auto [end, ec] =
        std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
    if (ec != std::errc{} || end != parts[1].data() + parts[1].size() || iterations < 1)
        return false;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> expected;
    if (!fromHex(parts[2], salt) || !fromHex(parts[3], expected) || expected.empty())
        return false;
    // Derived to the stored length, so both sides have equal size for CRYPTO_memcmp, whose running
    // time does not tell where they differ.
    const auto actual = derive(password, salt, iterations, expected.size());
    return CRYPTO_memcmp(actual.data(), expected.data(), expected.size()) == 0;
}

std::string generatePassword(std::size_t length) {
    static constexpr std::string_view alphabet =
        "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    std::string out;
    out.reserve(length);
    // Rejection sampling keeps every character equally likely.
    const unsigned limit = 256 - 256 % alphabet.size();
    // 57 characters give a limit of 228, four full rounds: byte 227 maps to index 56, while 228 to
    // 255 would favour the first 28 characters and are dropped. Dropped bytes can leave the text
    // short, so further batches are drawn until it is full.
    while (out.size() < length) {
        for (unsigned char byte : randomBytes(length)) {
            if (byte < limit && out.size() < length)
                out += alphabet[byte % alphabet.size()];
        }
    }
    return out;
}

} // namespace devsvc
