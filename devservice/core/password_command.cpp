/*
 * Changes one account's password straight in the database, without the service running. The
 * command locks the data folder, finds the account, reads the new password twice and then stores
 * its hash and deletes the account's tokens in one transaction. The terminal settings are shared
 * with a signal handler, so an interrupted prompt does not leave the echo off.
 */
#include "core/password_command.h"

#include "core/crypto.h"
#include "core/data_folder.h"
#include "core/database.h"
#include "core/dates.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <optional>
#include <string>

namespace devsvc {

namespace {

termios savedTerminal;
// Tells the handler that savedTerminal is filled and must be put back. It is volatile sig_atomic_t
// because the handler reads it while readSecret may be at any point.
volatile std::sig_atomic_t echoIsOff = 0;

// Ctrl-C at the prompt leaves the terminal showing what is typed again.
extern "C" void restoreTerminal(int signal) {
    if (echoIsOff)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    // With the default action back in place, raising the signal again ends the process by that
    // signal, so a calling shell sees the interruption.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// One line of the standard input; on a terminal after the prompt, without echo.
std::optional<std::string> readSecret(const char* prompt) {
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    if (terminal) {
        std::cerr << prompt << std::flush;
        if (::tcgetattr(STDIN_FILENO, &savedTerminal) == 0) {
            termios quiet = savedTerminal;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            // Raised before the echo goes off: a signal between the two lines then restores
            // settings that are still in force, which does no harm.
            echoIsOff = 1;
            ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        }
    }
    std::string line;
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    if (echoIsOff) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
        echoIsOff = 0;
    }
    if (terminal)
        std::cerr << "\n";
    // Input that ends before any character gives nullopt, while an empty line gives an empty
    // string. A last line without a newline still counts.
    if (!read)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace

int setPasswordCommand(const Options& options) {
    std::signal(SIGINT, restoreTerminal);
    std::signal(SIGTERM, restoreTerminal);
    const auto fail = [](const std::string& why) {
        std::cerr << "campusline-devservice: " << why << "\n";
        return 1;
    };
    try {
        // Declared before db, so it is destroyed after it and the folder stays locked for as long
        // as the database object lives.
        const DataFolderLock lock(options.dataDir);
        const auto file = options.dataDir / "campusline.sqlite";
        checkDatabase(file);
        Database db(file, OpenMode::Existing);
        const auto user = db.row("SELECT id, name, user_type FROM users WHERE (email = ? OR"
                                 " login_id = ?) AND deleted_at IS NULL",
                                 options.setPasswordLogin, options.setPasswordLogin);
        if (!user)
            return fail("no account signs in as " + options.setPasswordLogin + " in " +
                        file.string());
        const std::string name = (*user)["name"].get<std::string>();
        std::cerr << "New password for " << name << " (" << options.setPasswordLogin << ")\n";
        const auto first = readSecret("Password: ");
        if (!first)
            return fail("no password was given");
        // Checked before the second prompt, so an unacceptable password is not asked for again.
        if (const auto problem = passwordProblem(*first))
            return fail(*problem);
        const auto second = readSecret("Again:    ");
        if (!second || *second != *first)
            return fail("the two passwords differ; nothing was changed");

        const std::int64_t id = (*user)["id"].get<std::int64_t>();
        const std::string hash = hashPassword(*first);
        {
            // Both statements commit together, so the new password never takes effect while tokens
            // issued under the old one remain. Hashing is done beforehand to keep the transaction
            // short.
            Transaction transaction(db);
            db.run("UPDATE users SET password_hash = ? WHERE id = ?", hash, id);
            db.run("DELETE FROM auth_tokens WHERE user_id = ?", id);
            transaction.commit();
        }
        // Comes after the commit, so the login file is not marked for a change that failed to
        // reach the database.
        if ((*user)["user_type"] == "school_admin")
            markPasswordChanged(options.dataDir / "admin-login.txt", nowTimestamp());
        std::cout << "The password of " << name << " is changed; every sign-in of the account "
                  << "has ended.\n";
        return 0;
    } catch (const DatabaseError& error) {
        return fail(error.diskFull() ? "the disk is full; nothing was changed" : error.what());
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}

} // namespace devsvc
