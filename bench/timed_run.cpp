// Times commands the way a shell does: fork and exec from this small process, then a blocking wait. A benchmark
// starts it once and hands it one request at a time on standard input, so that the reference programs (grep, rg)
// and the program's own start-up are never started from the benchmark's large Qt process, whose fork copies a
// big address space and whose QProcess adds an event loop and pipes of its own to every run.
//
// A request is a list of fields, each ended by a NUL byte, with an empty field after the last:
//
//     run     FOLDER PROGRAM ARGUMENT...          the program in FOLDER, to its end
//     split   FOLDER N PROGRAM ARGUMENT... FILE...  the N words from PROGRAM on, with as many FILEs each time as
//                                                 the system takes on one command line, run after one another
//                                                 until every FILE was given once (what a shell loop would do)
//     startup FOLDER MARKER PROGRAM ARGUMENT...   the program in FOLDER until it prints a line holding MARKER on
//                                                 its standard output; then its resident size is read and it is
//                                                 killed
//
// The answer is one line: "ok MILLISECONDS EXIT LINES RESIDENT_KB", where EXIT is the highest exit status of the
// runs, LINES the number of lines they printed and RESIDENT_KB the resident size at the marker (0 for the other
// kinds); or "error REASON".

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Outcome
{
    double ms = 0;
    int exit_status = 0;
    long lines = 0;
    long resident_kb = 0;
};

double now_ms()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

std::vector<char*> argv_of(std::vector<std::string>& words)
{
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);
    return argv;
}

// Starts `words` in `folder` with its standard output on `out_fd`; -1 when fork fails.
pid_t start(const std::string& folder, std::vector<std::string>& words, int out_fd)
{
    std::vector<char*> argv = argv_of(words);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        dup2(out_fd, STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

int wait_exit(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

long count_lines(int fd)
{
    long lines = 0;
    char buffer[65536];
    lseek(fd, 0, SEEK_SET);
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        for (ssize_t i = 0; i < got; ++i)
            lines += buffer[i] == '\n';
    return lines;
}

// Runs each command line of `runs` to its end, one after the other, with the output kept in memory to be counted.
bool run_all(const std::string& folder, std::vector<std::vector<std::string>>& runs, Outcome* outcome)
{
    const int out = memfd_create("timed_run", MFD_CLOEXEC);
    if (out < 0)
        return false;
    const double start_ms = now_ms();
    for (auto& words : runs) {
        const pid_t pid = start(folder, words, out);
        if (pid < 0) {
            close(out);
            return false;
        }
        const int status = wait_exit(pid);
        if (status > outcome->exit_status)
            outcome->exit_status = status;
    }
    outcome->ms = now_ms() - start_ms;
    outcome->lines = count_lines(out);
    close(out);
    return true;
}

// How many bytes of arguments one exec may take: the system's limit less the environment and some room.
std::size_t argument_room()
{
    long limit = sysconf(_SC_ARG_MAX);
    if (limit <= 0)
        limit = 128 * 1024;
    std::size_t environment = 0;
    for (char** e = environ; *e; ++e)
        environment += std::strlen(*e) + 1 + sizeof(char*);
    const std::size_t room = std::size_t(limit) - environment - 4096;
    return room;
}

long resident_kb(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE* status = std::fopen(path.c_str(), "r");
    if (!status)
        return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0)
            kb = std::strtol(line + 6, nullptr, 10);
    }
    std::fclose(status);
    return kb;
}

bool run_until_marker(const std::string& folder, const std::string& marker, std::vector<std::string>& words,
                      Outcome* outcome)
{
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0)
        return false;
    const double start_ms = now_ms();
    const pid_t pid = start(folder, words, pipe_fds[1]);
    close(pipe_fds[1]);
    if (pid < 0) {
        close(pipe_fds[0]);
        return false;
    }
    std::string out;
    char buffer[4096];
    bool seen = false;
    while (!seen) {
        const ssize_t got = read(pipe_fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        out.append(buffer, std::size_t(got));
        seen = out.find(marker) != std::string::npos;
    }
    outcome->ms = now_ms() - start_ms;
    if (seen)
        outcome->resident_kb = resident_kb(pid);
    kill(pid, SIGKILL);
    wait_exit(pid);
    close(pipe_fds[0]);
    for (char c : out)
        outcome->lines += c == '\n';
    return seen;
}

bool handle(std::vector<std::string>& fields, Outcome* outcome, std::string* error)
{
    if (fields.size() < 3) {
        *error = "request too short";
        return false;
    }
    const std::string kind = fields[0];
    const std::string folder = fields[1];
    if (kind == "run") {
        std::vector<std::vector<std::string>> runs{std::vector<std::string>(fields.begin() + 2, fields.end())};
        if (!run_all(folder, runs, outcome)) {
            *error = std::strerror(errno);
            return false;
        }
        return true;
    }
    if (kind == "split") {
        const std::size_t fixed = std::strtoul(fields[2].c_str(), nullptr, 10);
        if (fixed == 0 || fields.size() < 3 + fixed) {
            *error = "bad split request";
            return false;
        }
        const std::vector<std::string> head(fields.begin() + 3, fields.begin() + 3 + fixed);
        std::size_t head_bytes = 0;
        for (const std::string& word : head)
            head_bytes += word.size() + 1 + sizeof(char*);
        const std::size_t room = argument_room();
        std::vector<std::vector<std::string>> runs;
        std::size_t used = room;
        for (auto file = fields.begin() + 3 + fixed; file != fields.end(); ++file) {
            const std::size_t bytes = file->size() + 1 + sizeof(char*);
            if (used + bytes > room) {
                runs.push_back(head);
                used = head_bytes;
            }
            runs.back().push_back(*file);
            used += bytes;
        }
        if (!run_all(folder, runs, outcome)) {
            *error = std::strerror(errno);
            return false;
        }
        return true;
    }
    if (kind == "startup") {
        if (fields.size() < 4) {
            *error = "bad startup request";
            return false;
        }
        std::vector<std::string> words(fields.begin() + 3, fields.end());
        if (!run_until_marker(folder, fields[2], words, outcome)) {
            *error = "the program ended without printing the marker";
            return false;
        }
        return true;
    }
    *error = "unknown request " + kind;
    return false;
}

} // namespace

int main()
{
    // A killed program's pipe must not end this process.
    signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> fields;
    std::string field;
    int c;
    while ((c = std::getchar()) != EOF) {
        if (c != '\0') {
            field.push_back(char(c));
            continue;
        }
        if (!field.empty()) {
            fields.push_back(field);
            field.clear();
            continue;
        }
        Outcome outcome;
        std::string error;
        if (handle(fields, &outcome, &error))
            std::printf("ok %.3f %d %ld %ld\n", outcome.ms, outcome.exit_status, outcome.lines, outcome.resident_kb);
        else
            std::printf("error %s\n", error.c_str());
        std::fflush(stdout);
        fields.clear();
    }
    return 0;
}
