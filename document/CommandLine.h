// The command line. Only the standard switch names are switches, written
// with '/' or '-' and in any case: /p (print the named file's report),
// /pt (print to the printer, driver and port that follow the file name),
// /dde, /embedding, /automation, /unregister (or /unregserver). Every other
// argument is a file name, so that absolute paths such as /home/x/a.kpf
// open as files.
#pragma once

#include <string>
#include <vector>

class DruxCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing };

    DruxCommandLineInfo() = default;
    virtual ~DruxCommandLineInfo() = default;

    // One argument: param without its switch character when isFlag. isLast
    // is set for the last argument.
    virtual void ParseParam(const std::string& param, bool isFlag, bool isLast);
    // Splits arguments into switches and file names and parses them all
    // (argv[0], the program, is skipped).
    void ParseCommandLine(int argc, const char* const* argv);
    void ParseArguments(const std::vector<std::string>& args);

    // True when the text (with its '/' or '-') names a standard switch; the
    // name without the switch character goes to *name.
    static bool IsSwitch(const std::string& arg, std::string* name = nullptr);

    bool m_bShowSplash = true;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    ShellCommand m_nShellCommand = FileNew;
    // The first file named, and every file named in order (the printer,
    // driver and port after /pt are not files).
    std::string m_strFileName;
    std::vector<std::string> m_fileNames;
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;

private:
    void ParseFlag(const std::string& name);
    void ParseFile(const std::string& param);
    void ParseLast(bool isLast);
};
