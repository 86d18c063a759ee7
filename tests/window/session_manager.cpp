// SPDX-License-Identifier: GPL-3.0-or-later
// A minimal X session manager for the logout test: starts one program as its client, and on
// SIGUSR1 ends the session as a logout does: "save yourself" with shutdown, then "die" once the
// client has saved. What happens goes to the status file, one line each:
//   registered | saved | exited <code> after <ms> ms | no exit within <s> s
// Usage: session_manager STATUS-FILE PROGRAM [ARGUMENT...]
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Only the SIGUSR1 handler sets this. The main loop reads it once per pass, so a logout starts
// within about one poll timeout (50 ms) of the signal, and only once a client has registered.
volatile std::sig_atomic_t logoutRequested = 0;
FILE* status = nullptr;
// The one client that the logout is sent to. The latest client to register replaces any earlier
// one, and closeConnection clears it when that connection closes.
SmsConn client = nullptr;

// Flushing after each line lets the test read the status file while the manager is still running.
void report(const char* line) {
    std::fprintf(status, "%s\n", line);
    std::fflush(status);
}

// The client gets a fresh ID whatever ID it had before, and both strings are freed here. Returning
// 1 accepts the registration.
Status registerClient(SmsConn connection, SmPointer, char* previousId) {
    std::free(previousId);
    char* id = SmsGenerateClientID(connection);
    SmsRegisterClientReply(connection, id);
    std::free(id);
    client = connection;
    report("registered");
    return 1;
}

// Interaction is granted at once, so a client that asks to show a dialog during the logout is not
// kept waiting.
void interactRequest(SmsConn connection, SmPointer, int) {
    SmsInteract(connection);
}

void interactDone(SmsConn, SmPointer, Bool) {}

// A client's own request to save is ignored: only the main loop starts a save, and only after
// SIGUSR1.
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

// Phase 2 is granted without waiting for anything, since no other client takes part in the save.
void saveYourselfPhase2Request(SmsConn connection, SmPointer) {
    SmsSaveYourselfPhase2(connection);
}

// The second step of the logout: "die" follows every save-done, whether or not the client says its
// save succeeded.
void saveYourselfDone(SmsConn connection, SmPointer, Bool) {
    report("saved");
    SmsDie(connection);
}

// Clearing `client` stops the loop from sending a save to a closed connection. The ICE connection
// stays in `connections` until its next read fails there.
void closeConnection(SmsConn connection, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    SmsCleanUp(connection);
    if (connection == client) {
        client = nullptr;
    }
}

// No properties are kept, so the only work is freeing what the library handed over.
void setProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) {
        SmFreeProperty(properties[i]);
    }
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) {
        std::free(names[i]);
    }
    std::free(names);
}

// Answers with an empty list, since no properties are ever stored.
void getProperties(SmsConn connection, SmPointer) {
    SmsReturnProperties(connection, 0, nullptr);
}

// Every callback a client can trigger is set, and the mask names all ten.
Status newClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

// Any local client may connect: the test's display is its own.
Bool anyHost(char*) {
    return True;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A usage or setup failure exits with 2, apart from 1 for a client that outlived the deadline
    // and 0 for one that exited.
    if (argc < 3 || (status = std::fopen(argv[1], "w")) == nullptr) {
        std::fprintf(stderr, "usage: session_manager STATUS-FILE PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    char error[256] = {};
    if (!SmsInitialize("notenstatistik-test", "1", newClient, nullptr, anyHost, sizeof error,
                       error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 2;
    }
    int listenerCount = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&listenerCount, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 2;
    }
    for (int i = 0; i < listenerCount; ++i) {
        IceSetHostBasedAuthProc(listeners[i], anyHost);
    }
    // Set before the fork, so the child inherits the address and connects to this manager.
    char* networkIds = IceComposeNetworkIdList(listenerCount, listeners);
    setenv("SESSION_MANAGER", networkIds, 1);
    std::free(networkIds);

    // A client that goes (as it must after "die") is no reason for the manager to exit.
    IceSetIOErrorHandler([](IceConn) {});
    std::signal(SIGUSR1, [](int) { logoutRequested = 1; });
    // The child runs the program. It exits with 127 when exec fails.
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }

    using Clock = std::chrono::steady_clock;
    std::vector<IceConn> connections;
    // Everything ICE holds goes before the manager ends, so that a leak checker sees none.
    const auto release = [&] {
        for (IceConn connection : connections) {
            IceCloseConnection(connection);
        }
        IceFreeListenObjs(listenerCount, listeners);
    };
    Clock::time_point logoutStart;
    bool loggingOut = false;
    for (;;) {
        int childStatus = 0;
        // Checked first on each pass. The time is -1 when no logout has begun, and a child that
        // did not exit normally is reported with the code 128.
        if (waitpid(child, &childStatus, WNOHANG) == child) {
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - logoutStart);
            std::fprintf(status, "exited %d after %lld ms\n",
                         WIFEXITED(childStatus) ? WEXITSTATUS(childStatus) : 128,
                         loggingOut ? static_cast<long long>(elapsed.count()) : -1LL);
            std::fflush(status);
            release();
            return 0;
        }
        if (logoutRequested && !loggingOut && client != nullptr) {
            loggingOut = true;
            logoutStart = Clock::now();
            // Save both kinds of state, with shutdown set, any interaction allowed and fast not
            // set.
            SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleAny, False);
        }
        // The 20 seconds count from the "save yourself". The child is killed and reaped so that no
        // process is left behind.
        if (loggingOut && Clock::now() - logoutStart > std::chrono::seconds(20)) {
            report("no exit within 20 s");
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            release();
            return 1;
        }
        std::vector<pollfd> watched;
        for (int i = 0; i < listenerCount; ++i) {
            watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        }
        for (IceConn connection : connections) {
            watched.push_back({IceConnectionNumber(connection), POLLIN, 0});
        }
        // The 50 ms timeout brings the loop back to recheck the signal flag and the deadline. A
        // poll interrupted by SIGUSR1 returns -1 and simply loops again.
        if (poll(watched.data(), watched.size(), 50) <= 0) {
            continue;
        }
        // Only the connections just polled: one accepted below has no entry in `watched`.
        const std::size_t polled = connections.size();
        // The first listenerCount entries of `watched` are the listeners, in the same order.
        for (int i = 0; i < listenerCount; ++i) {
            if ((watched[static_cast<std::size_t>(i)].revents & POLLIN) == 0) {
                continue;
            }
            IceAcceptStatus accepted;
            IceConn connection = IceAcceptConnection(listeners[i], &accepted);
            if (connection == nullptr) {
                continue;
            }
            // This finishes the handshake before the connection joins the list, so only accepted
            // connections are ever polled.
            while (IceConnectionStatus(connection) == IceConnectPending) {
                IceProcessMessages(connection, nullptr, nullptr);
            }
            if (IceConnectionStatus(connection) == IceConnectAccepted) {
                connections.push_back(connection);
            } else {
                IceCloseConnection(connection);
            }
        }
        // The entry at listenerCount + i belongs to connections[i]. POLLHUP counts too, so that a
        // hung-up client is read, fails and is removed.
        for (std::size_t i = 0; i < polled; ++i) {
            if ((watched[static_cast<std::size_t>(listenerCount) + i].revents &
                 (POLLIN | POLLHUP)) == 0) {
                continue;
            }
            if (IceProcessMessages(connections[i], nullptr, nullptr) != IceProcessMessagesSuccess) {
                IceCloseConnection(connections[i]);
                connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
                // Erasing shifts the later connections, so their `watched` entries no longer line
                // up with them.
                break;  // the rest is polled again
            }
        }
    }
}
