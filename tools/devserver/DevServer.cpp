// The devserver's routes and its life: binding on 127.0.0.1, serving on a thread, stopping.
#include "tools/devserver/DevServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include "engine/Core/JsonText.h"
#include "tools/devserver/DataFolder.h"
#include "tools/devserver/WorldClock.h"

#ifndef UNJAM_DEVSERVER_ASSETS
// Used when the build sets no path; being relative, it depends on the directory the program is
// started from.
#define UNJAM_DEVSERVER_ASSETS "assets"
#endif

namespace DevBackend {

namespace {

void Send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
}

void SendError(httplib::Response& res, int status, std::string message) {
    Send(res, Reply::Error(status, std::move(message)));
}

// An absent parameter and an empty one both give an empty text, so a caller that must tell them
// apart has to ask has_param itself.
std::string Query(const httplib::Request& req, const char* key) {
    return req.has_param(key) ? req.get_param_value(key) : std::string();
}

}  // namespace

DevServer::DevServer() : DevServer(Options{}) {}

// events_ reads its capacity from options_ because the parameter has been moved from by then. This
// works only while options_ is declared before events_ in the class.
DevServer::DevServer(Options options)
    : options_(std::move(options)), events_(options_.eventCapacity) {
    // Filling in the clock here lets the handlers call it without checking for an empty function.
    if (!options_.clock) options_.clock = [] { return std::chrono::system_clock::now(); };
}

// Destroying a std::thread that is still joinable ends the process, so the thread has to be joined
// first.
DevServer::~DevServer() {
    Stop();
}

std::filesystem::path DevServer::DefaultAssetsFolder() {
    return UNJAM_DEVSERVER_ASSETS;
}

std::string DevServer::Url() const {
    return "http://" + std::string(kHost) + ":" + std::to_string(port_);
}

bool DevServer::IsRunning() const {
    return server_ && server_->is_running();
}

// The arguments are checked before anything is created, and a failed bind drops the new server, so
// Start can be called again after a failure. error_ is cleared first and so describes only the
// latest call.
bool DevServer::Start(int port, std::filesystem::path dataFolder, std::string_view host) {
    error_.clear();
    if (host != kHost) {
        error_ =
            "the devserver listens on " + std::string(kHost) + " only, not " + std::string(host);
        return false;
    }
    // server_ doubles as the mark that the server is started; Stop resets it.
    if (server_) {
        error_ = "the devserver is already running on port " + std::to_string(port_);
        return false;
    }
    if (port < 0 || port > 65535) {
        error_ = "port " + std::to_string(port) + " is outside 0..65535";
        return false;
    }
    std::error_code code;
    if (!dataFolder.empty() && !std::filesystem::is_directory(dataFolder, code)) {
        error_ = "the data folder " + dataFolder.string() + " is not a folder";
        return false;
    }
    // The folder must be stored before Route, which copies it into the handlers. Route in turn
    // comes before the thread starts, so no request meets a half-filled route table.
    dataFolder_ = std::move(dataFolder);
    server_ = std::make_unique<httplib::Server>();
    Route();

    const std::string address(kHost);
    // The two calls report differently: bind_to_any_port returns the port it got, while
    // bind_to_port returns a bool, turned here into the port or -1. A taken 8787 therefore gives
    // -1, and any result of 0 or less is a failure.
    const int bound = port == 0 ? server_->bind_to_any_port(address)
                                : (server_->bind_to_port(address, port) ? port : -1);
    if (bound <= 0) {
        error_ = "cannot listen on " + address + ":" + std::to_string(port) +
                 " (is another server using it?)";
        server_.reset();
        return false;
    }
    port_ = bound;
    // The thread holds a raw pointer to the server, which stays valid because Stop joins the
    // thread before it destroys the server. Binding has already happened, so the port is known
    // before serving begins.
    thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
    // Stop is ignored until the accept loop runs, so Start returns only once it does.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline keeps a server that never comes up from blocking the caller for good.
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return true;
}

// The order matters: stop makes listen_after_bind return, join waits for that, and only then may
// the server it was running in be destroyed. Collected events and a set geo-IP answer belong to
// this object and survive a restart.
void DevServer::Stop() {
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    port_ = 0;
}

// The /json handler takes the same mutex on a serving thread, so it sees either the old answer or
// the new one, never a mix.
void DevServer::SetGeoIpAnswer(std::optional<nlohmann::ordered_json> answer) {
    std::lock_guard lock(geoMutex_);
    geoAnswer_ = std::move(answer);
}

std::vector<nlohmann::ordered_json> DevServer::Events(const EventFilter& filter) const {
    return events_.Lines(filter);
}

size_t DevServer::ClearEvents() {
    return events_.Clear();
}

void DevServer::Route() {
    httplib::Server& s = *server_;
    // One request per connection: Stop never waits out an idle keep-alive connection.
    s.set_keep_alive_max_count(1);
    // 8u << 20 is 8,388,608 bytes. A larger body is refused with status 413, which the error
    // handler below puts into words.
    s.set_payload_max_length(kMaxBodyBytes);
    // Address reuse without port sharing: a second server on a taken port must fail, not
    // split the requests with the first.
    s.set_socket_options([](int sock) {
        int yes = 1;
        // SO_REUSEADDR lets a restarted server bind its port again while old connections are still
        // in TIME_WAIT.
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // Handlers outlive this function, so they capture the folder by copy; a reference to this
    // local would dangle. They reach the clock, the events and the geo-IP answer through this, as
    // those can change while serving.
    const DataFolder folder(dataFolder_, options_.assetsFolder);

    s.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "Unjam City devserver\n"
            "GET /remote-config\n"
            "GET /spreadsheets/d/<id>/export?format=csv&id=<id>&gid=<gid>\n"
            "GET /maps/<file>\n"
            "GET /json\n"
            "GET /api/timezone/<zone>\n"
            "POST /collect/analytics, /collect/attribution (x-ndjson)\n"
            "GET /events[?sdk=&kind=&name=], DELETE /events\n",
            "text/plain");
    });

    s.Get("/remote-config", [this, folder](const httplib::Request&, httplib::Response& res) {
        Send(res, folder.RemoteConfig(WorldClock::FormatUtc(options_.clock())));
    });

    s.Get(R"(/spreadsheets/d/([^/]*)/export)",
          [folder](const httplib::Request& req, httplib::Response& res) {
              const std::string id = req.matches[1];
              if (Query(req, "format") != "csv") {
                  return SendError(res, 400, "sheet exports need format=csv");
              }
              // A full request looks like
              // /spreadsheets/d/example/export?format=csv&id=example&gid=0, with the id in both
              // the path and the query.
              if (Query(req, "id") != id) {
                  return SendError(res, 400,
                                   "the id parameter must repeat the spreadsheet id '" + id + "'");
              }
              // Asking has_param gives a missing gid its own message; an empty one goes on to
              // Sheet, which refuses it as not a plain name.
              if (!req.has_param("gid")) return SendError(res, 400, "a sheet export needs gid");
              Send(res, folder.Sheet(id, Query(req, "gid")));
          });

    // The pattern also takes slashes, so /maps/a/b reaches Map and gets its 400 about plain names,
    // not a 404 for an unknown route.
    s.Get(R"(/maps/(.*))", [folder](const httplib::Request& req, httplib::Response& res) {
        Send(res, folder.Map(std::string(req.matches[1])));
    });

    auto geoIp = [this, folder](const httplib::Request&, httplib::Response& res) {
        // The lock is held until the answer is turned into text, because SetGeoIpAnswer may
        // replace it from another thread. A set answer wins before the data folder is looked at.
        std::lock_guard lock(geoMutex_);
        if (geoAnswer_) return Send(res, Reply::Json(Engine::JsonText(*geoAnswer_)));
        Send(res, folder.GeoIp());
    };
    s.Get("/json", geoIp);
    s.Get(R"(/json/.*)", geoIp);

    // Zone names contain slashes, as in Asia/Ho_Chi_Minh, so the pattern takes the rest of the
    // path.
    s.Get(R"(/api/timezone/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, WorldClock::Answer(std::string(req.matches[1]), options_.clock()));
    });

    s.Post(R"(/collect/(analytics|attribution))",
           [this](const httplib::Request& req, httplib::Response& res) {
               const std::string sdk = req.matches[1];
               size_t accepted = 0;
               // Add returns the reason when it refuses a body and nothing when it stores it. It
               // fills in accepted only on success, the one case where the count is sent.
               if (auto refused = events_.Add(req.body, sdk, &accepted))
                   return SendError(res, 400, *refused);
               res.set_content(Engine::JsonText(nlohmann::json{{"accepted", accepted}}),
                               "application/json");
           });

    s.Get("/events", [this](const httplib::Request& req, httplib::Response& res) {
        EventFilter filter;
        for (const auto& [key, value] : req.params) {
            if (key == "sdk") {
                filter.sdk = value;
            } else if (key == "kind") {
                filter.kind = value;
            } else if (key == "name") {
                filter.name = value;
            } else {
                // An unknown key is refused because ignoring a misspelt filter would return lines
                // the caller meant to leave out.
                return SendError(res, 400, "unknown filter '" + key + "' (sdk, kind, name)");
            }
        }
        std::string body;
        for (const auto& line : events_.Lines(filter))
            body += Engine::JsonText(line) + "\n";
        res.set_content(body, "application/x-ndjson");
    });

    s.Delete("/events", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content("cleared " + std::to_string(events_.Clear()) + " lines\n", "text/plain");
    });

    s.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        // Handlers that refuse a request have already written their reason; this fills in only the
        // bodiless errors httplib raises itself.
        if (!res.body.empty()) return;
        if (res.status == 404) {
            res.set_content("no route " + req.method + " " + req.path + " (GET / lists them)\n",
                            "text/plain");
        } else if (res.status == 413) {
            res.set_content("the body is over " + std::to_string(kMaxBodyBytes) + " bytes\n",
                            "text/plain");
        }
    });
    s.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr failure) {
            std::string what = "unknown failure";
            try {
                // Rethrowing is the only way to get at the message inside an exception_ptr, and
                // rethrowing a null one is undefined. Exceptions not derived from std::exception
                // keep the general text.
                if (failure) std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            SendError(res, 500, "the devserver failed: " + what);
        });
    // Calling an empty std::function throws, so the logger is installed only when there is one.
    // httplib handles requests on a pool of threads, so log must cope with overlapping calls.
    if (options_.log) {
        s.set_logger(
            [log = options_.log](const httplib::Request& req, const httplib::Response& res) {
                log(req.method + " " + req.target + " " + std::to_string(res.status));
            });
    }
}

}  // namespace DevBackend
