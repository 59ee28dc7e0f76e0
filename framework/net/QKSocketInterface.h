// The socket channel of the command queue: requests marked RCT_WSocket go to the installed channel
// instead of the HTTP transport. Nothing installs one in this game.
#pragma once

namespace qk {

class NetData;

// Main thread only. The installed channel is not owned here and must outlive its installation.
class QKSocketInterface {
public:
    static QKSocketInterface* Delegate() { return s_Delegate; }
    static void Install(QKSocketInterface* channel) { s_Delegate = channel; }

    virtual ~QKSocketInterface() = default;
    virtual void SendMsg(NetData& netData) {}

private:
    static inline QKSocketInterface* s_Delegate = nullptr;
};

}  // namespace qk
