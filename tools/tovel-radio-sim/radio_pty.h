#pragma once
// The radio's end of the cable: a pseudo-terminal pair. The program under test
// opens the slave side like a serial port; the simulator reads and writes the
// master side. The simulator keeps a slave descriptor of its own, so a program
// that closes its port does not hang up the line.
#include <string>

namespace tovel::radio_sim {

class RadioPty {
public:
    RadioPty() = default;
    ~RadioPty();
    RadioPty(const RadioPty&) = delete;
    RadioPty& operator=(const RadioPty&) = delete;

    // Opens the pair and sets the slave to raw 8N1 at baud. Empty text on success.
    std::string open(int baud);
    // A symbolic link at linkPath to the slave; replaces a stale link, refuses
    // to replace anything else. Removed again by the destructor.
    std::string makeLink(const std::string& linkPath);
    void removeLink();

    int master() const { return master_; }
    const std::string& path() const { return path_; }
    // Drops bytes waiting unread at the slave side (nobody has the port open).
    void dropUnread() const;

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::string link_;
};

}  // namespace tovel::radio_sim
