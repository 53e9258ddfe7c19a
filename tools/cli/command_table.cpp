/*
 * Holds the table of every tolvane-cli command: its name, one-line synopsis, --help summary and
 * the function that runs it. The run functions are declared here and defined in the command files.
 * The table is a function-local static built on the first call. Every caller gets the same vector,
 * whose order is the order --help lists the commands in.
 */
#include "cli_commands.h"

namespace tolvane::cli {

// Defined in the cli_*.cpp file of each group of commands.
int RunDigest(const Words& words);
int RunField(const Words& words);
int RunCreate(const Words& words);
int RunCheck(const Words& words);
int RunDump(const Words& words);
int RunList(const Words& words);
int RunGenerate(const Words& words);
int RunExportCommand(const Words& words);
int RunImportCommand(const Words& words);
int RunPasswdCommand(const Words& words);

const std::vector<Command>& AllCommands() {
    // Each summary gives the standard-input order and exit codes where they matter. For example,
    // import reads the master password first and then the import file's password, and check exits
    // 0, 3 or 2.
    static const std::vector<Command> commands = {
        {"create", "create FILE --cipher Diamond2|Blowfish",
         "create a new user's data file (refuses an existing file); the user name is the file "
         "name without \".tv\"",
         RunCreate},
        {"check", "check FILE [--user NAME]",
         "verify the master password as the logon does (upgrading a \"4.00\" file); exit 0 "
         "right, 3 wrong, 2 missing, unreadable or damaged",
         RunCheck},
        {"dump", "dump FILE [--user NAME]",
         "print the header, every group and every password decrypted, as one JSON object", RunDump},
        {"list", "list FILE [--user NAME] [--show]",
         "print the group tree with each group's passwords and their expiry; passwords only "
         "with --show",
         RunList},
        {"export",
         "export FILE OUT --kind all|group|subgroups|text|csv [--group \"A > B\"] [--user NAME]",
         "write an export file: all, group and subgroups keep the data file's encryption "
         "(the group named by its path of names), text and csv hold every password decrypted",
         RunExportCommand},
        {"import", "import FILE IN --mode new|merge-overwrite|merge-discard|replace [--user NAME]",
         "import an export file (this version's or version 3.0's); standard input: the user's "
         "master password, then the import file's password",
         RunImportCommand},
        {"passwd", "passwd FILE --cipher Diamond2|Blowfish [--user NAME]",
         "change the master password and cipher, re-encrypting every value; standard input: "
         "the old password, then the new one",
         RunPasswdCommand},
        {"generate", "generate [--type 0-3] [--mixed-case 0|1] [--length 4-20]",
         "print one random password (type 0 digits, 1 letters, 2 digits and letters, 3 "
         "printable characters; defaults 0, 1, 8)",
         RunGenerate},
        {"digest", "digest --hex HEX",
         "print the master-password digest (MD5, upper case) of the given bytes", RunDigest},
        {"field",
         "field encrypt|decrypt --cipher NAME --key-hex HEX (--value-hex HEX | --text TEXT)",
         "encrypt bytes into a stored field text, or decrypt a stored field text to hex", RunField},
    };
    return commands;
}

}  // namespace tolvane::cli
