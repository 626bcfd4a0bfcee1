/*
 * Words the user sees about serial port trouble: missing devices, refused permission, busy ports
 * and ports lost during a transfer. Each text is looked up by its text id through the optional
 * texts_ function. It falls back to the built-in English when that function is unset or returns
 * empty, and withArgs then fills %1, %2 and so on from the arguments. The permission and busy
 * messages pick one wording from the facts gathered about the device. lockFilePid reads the
 * process number from a lock file's text.
 */
#include "port_words.h"

#include <cctype>

#include "base/text.h"
#include "base/text_ids.h"

namespace tovel {

std::string PortWords::words(int id, const char* english, std::initializer_list<std::string_view> args) const {
    // An unset texts_ and an empty translation both lead to the English text.
    std::string text = texts_ ? texts_(id) : std::string();
    if (text.empty()) text = english;
    return withArgs(text, args);
}

std::string PortWords::noPortNamed() const { return words(text_id::kPortNoneNamed, "no serial port was named"); }

std::string PortWords::noSuchDevice(const std::string& device, const std::vector<std::string>& ports) const {
    std::string list;
    // Ports are joined with ", "; when there are none, the translatable word for none is used.
    for (const std::string& port : ports) list += (list.empty() ? "" : ", ") + port;
    if (list.empty()) list = words(text_id::kPortNonePresent, "none");
    return words(text_id::kPortNoSuchDevice,
                 "there is no device %1: check that the programming cable is plugged in and the name is right "
                 "(serial ports present: %2)",
                 {device, list});
}

std::string PortWords::cannotOpen(const std::string& device, const std::string& reason) const {
    return words(text_id::kPortCannotOpen, "cannot open %1: %2", {device, reason});
}

std::string PortWords::notASerialDevice(const std::string& device) const {
    return words(text_id::kPortNotSerialDevice, "%1 is not a serial device", {device});
}

std::string PortWords::notASerialPort(const std::string& device) const {
    return words(text_id::kPortNotSerialPort, "%1 is not a serial port", {device});
}

std::string PortWords::deviceGone(const std::string& device, const std::string& reason) const {
    return words(text_id::kPortDeviceGone,
                 "cannot open %1: the device is not there any more (%2); plug the cable in again and retry",
                 {device, reason});
}

std::string PortWords::permissionDenied(const PermissionFacts& f) const {
    // Cases are tried in this order. A device only its owner may use is reported first, whatever
    // the group memberships. Then comes a user who is in the group while this process is not, then
    // a user not in the group, and last a process that has the group and is still refused.
    if (!f.groupCanReadWrite)
        return words(text_id::kPortOwnerOnly,
                     "permission denied on %1: only its owner may read and write it. Ask the administrator to give "
                     "group '%2' read and write access to it (a udev rule does that for every time it is plugged in)",
                     {f.device, f.group});
    if (f.userInGroup && !f.processInGroup)
        return words(text_id::kPortNewLogin,
                     "permission denied on %1: it belongs to group '%2'. User '%3' is in that group, but this login "
                     "started before that was arranged: log out and in again (or run 'newgrp %2' in this terminal)",
                     {f.device, f.group, f.user});
    if (!f.userInGroup)
        return words(text_id::kPortNotInGroup,
                     "permission denied on %1: it belongs to group '%2' and user '%3' is not in that group. Add the "
                     "user with 'sudo usermod -aG %2 %3', then log out and in again",
                     {f.device, f.group, f.user});
    return words(text_id::kPortRefusedOtherwise,
                 "permission denied on %1: it belongs to group '%2' and this program runs with that group, so "
                 "something else refuses access (see 'ls -l %1' and the system's security policy)",
                 {f.device, f.group});
}

std::string PortWords::adviceFor(const std::string& command) const {
    // rfind with position 0 can only match at the start, so this is a prefix test: any command
    // name beginning with "ModemManager" gets this advice.
    if (command.rfind("ModemManager", 0) == 0)
        return words(text_id::kPortStopModemManager,
                     "ModemManager probes new USB serial adapters for a modem: wait a few seconds and try again, or "
                     "stop it with 'sudo systemctl stop ModemManager'. %1",
                     {words(text_id::kPortKeepModemManagerAway,
                            "To keep it away from the cable for good, copy 60-tovel-cps.rules (in "
                            "/usr/share/doc/tovel-cps) to /etc/udev/rules.d/ and plug the cable in again")});
    if (command.rfind("brltty", 0) == 0)
        return words(text_id::kPortStopBrltty,
                     "brltty (braille display support) takes USB serial adapters: unless a braille display is used, "
                     "remove it with 'sudo apt remove brltty' and plug the cable in again");
    return words(text_id::kPortCloseHolder, "Close that program and try again");
}

std::string PortWords::busy(const BusyFacts& f) const {
    // A lock file naming a process takes precedence over the list of holders. The process appears
    // as "1234 (name)", or as just the number when no name is known.
    if (f.lockPid > 0) {
        const std::string process =
            std::to_string(f.lockPid) + (f.lockProcess.empty() ? std::string() : " (" + f.lockProcess + ")");
        return words(text_id::kPortLocked, "%1 is in use: the lock file %2 names process %3. %4",
                     {f.device, f.lockFile, process, adviceFor(f.lockProcess)});
    }
    if (!f.holders.empty()) {
        std::string list;
        // The advice for the first holder known to take adapters, else the general one.
        std::string advice;
        for (const auto& holder : f.holders) {
            list += (list.empty() ? "" : ", ") + holder;
            // Only the first holder that is ModemManager or brltty chooses the advice; later ones
            // only join the list.
            if (advice.empty() && (holder.rfind("ModemManager", 0) == 0 || holder.rfind("brltty", 0) == 0))
                advice = adviceFor(holder);
        }
        // An empty command matches neither prefix and so gives the general advice.
        if (advice.empty()) advice = adviceFor("");
        return words(text_id::kPortHeld, "%1 is in use by %2. %3", {f.device, list, advice});
    }
    return words(text_id::kPortBusy,
                 "%1 is busy: another program holds it open (a terminal program, ModemManager or brltty). Close it "
                 "and try again",
                 {f.device});
}

std::string PortWords::lost(const std::string& device, PortLoss loss) const {
    switch (loss) {
        case PortLoss::Unreadable:
            return words(text_id::kPortLostRead,
                         "the serial port %1 could not be read any more during the transfer: was the cable unplugged?",
                         {device});
        case PortLoss::Unwritable:
            return words(text_id::kPortLostWrite,
                         "the serial port %1 could not be written any more during the transfer: was the cable "
                         "unplugged?",
                         {device});
        // Removed leaves the switch, as would any value not named in it, and gets the removal
        // text.
        case PortLoss::Removed: break;
    }
    return words(text_id::kPortLostRemoved,
                 "the serial port %1 went away during the transfer: was the cable unplugged?", {device});
}

long lockFilePid(const std::string& text) {
    // Leading blanks and line ends are skipped, and the digits that follow are read up to the
    // first other character, so "  1234\n" gives 1234.
    std::size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string::npos || !std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    long pid = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        pid = pid * 10 + (text[i] - '0');
        // Text with no leading digits, or a number above one billion, gives 0.
        if (pid > 1'000'000'000) return 0;
    }
    return pid;
}

}  // namespace tovel
