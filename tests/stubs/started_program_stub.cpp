// Stands in for a program that the code under test starts on Windows (the game's .exe, explorer.exe): it records
// how it was started and exits. The tests copy it to the name they need and read its records.
//
// The record goes to the folder that the variable VARNHOLT_STUB_LOG names (nothing is written without it), as
// "<own file name>.<process id>.rec": its own file name, its working folder and each argument as the C runtime
// splits the command line, one a line in UTF-8. The command line exactly as the system passed it goes beside it,
// in "<own file name>.<process id>.cmdline": a program such as Explorer reads that text with rules of its own.
// Each file is written aside and renamed, the record last, so that a record the tests see is whole.

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), &bytes[0], size, nullptr, nullptr);
    return bytes;
}

bool write_whole(const std::wstring& path, const std::string& bytes)
{
    const std::wstring temporary = path + L".tmp";
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return ok && MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::wstring own_file_name()
{
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, path, DWORD(sizeof path / sizeof path[0]));
    const std::wstring full(path, length);
    const size_t slash = full.find_last_of(L"\\/");
    return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

} // namespace

int main()
{
    wchar_t log[MAX_PATH * 4];
    const DWORD log_length = GetEnvironmentVariableW(L"VARNHOLT_STUB_LOG", log, DWORD(sizeof log / sizeof log[0]));
    if (log_length == 0 || log_length >= sizeof log / sizeof log[0])
        return 0;

    const std::wstring name = own_file_name();
    std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
    folder.resize(GetCurrentDirectoryW(DWORD(folder.size()), &folder[0]));

    const wchar_t* command_line = GetCommandLineW();
    std::string record = utf8(name) + "\n" + utf8(folder) + "\n";
    int count = 0;
    if (wchar_t** arguments = CommandLineToArgvW(command_line, &count)) {
        for (int i = 1; i < count; ++i)
            record += utf8(arguments[i]) + "\n";
        LocalFree(arguments);
    }

    const std::wstring base = std::wstring(log, log_length) + L"\\" + name + L"." + std::to_wstring(GetCurrentProcessId());
    if (!write_whole(base + L".cmdline", utf8(command_line)) || !write_whole(base + L".rec", record))
        return 1;
    return 0;
}
