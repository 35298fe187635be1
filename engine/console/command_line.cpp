/*
 * Builds CLI11 apps that share one set of rules and turns what CLI11 throws into one-line
 * messages. A program calls make_app first, declares its options through the add_ helpers, which
 * bind them to the caller's variables, and then parses. Value readers return a problem as a
 * string; add_value throws it as a CLI11 error, so it reaches the same catch in parse as CLI11's
 * own refusals. parse answers run, help or error, and parse_or_exit maps that to an exit code. The
 * bound variables have to outlive the parsing.
 */
#include "engine/console/command_line.hpp"

#include <charconv>
#include <iostream>
#include <sstream>
#include <system_error>

namespace engine::cli {

namespace {

// CLI11's messages, as the game words them: "NAME: At Most 1 required but received 2" and
// the like become "NAME is given twice". A message CLI11 words in a way not listed here is
// kept as it is.
std::string reworded(const CLI::ParseError& e) {
    const std::string what = e.what();
    // Splits at the first ": ", so "NAME: At Most 1 required" gives head "NAME" and rest "At Most
    // 1 required". Without a colon head is empty and rest is the whole message.
    const auto colon = what.find(": ");
    const std::string head = colon == std::string::npos ? std::string() : what.substr(0, colon);
    const std::string rest = colon == std::string::npos ? what : what.substr(colon + 2);
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        // "The following argument was not expected: X" (or "arguments were ...: X Y")
        const std::string first = rest.substr(0, rest.find(' '));
        if (first.starts_with("-")) return "unknown option \"" + first + "\"";
        return "unexpected argument \"" + first + "\"";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        if (rest.starts_with("At Most 1 required")) return head + " is given twice";
        if (rest.ends_with(" missing")) return head + " needs a value";
        // "fresh was given a disallowed flag override"
        const auto given = what.find(" was given a disallowed flag override");
        // This message carries the flag's name without dashes, so they are put back: "--fresh
        // takes no value".
        if (given != std::string::npos) return "--" + what.substr(0, given) + " takes no value";
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&e)) {
        // "--store excludes --fresh"
        const auto ex = what.find(" excludes ");
        if (ex != std::string::npos) {
            // The 10 is the length of " excludes " with both spaces, which leaves "--store and
            // --fresh cannot both be given".
            return what.substr(0, ex) + " and " + what.substr(ex + 10) + " cannot both be given";
        }
    }
    if (dynamic_cast<const CLI::RequiredError*>(&e)) return what;  // "NAME is required"
    return what;
}

// Help with each option's value name only (no "Excludes: ..." notes) and descriptions wrapped
// to the width of a terminal, continued under the column where they start.
class Help : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* opt) const override {
        return opt->get_type_name().empty() || opt->get_type_name() == "BOOLEAN"
                   ? std::string()
                   : " " + opt->get_type_name();
    }
    std::string make_option_desc(const CLI::Option* opt) const override {
        // With the column width of 22 that make_app sets, 96 - 22 leaves 74 characters for a
        // description line.
        const std::size_t width = kWidth - get_column_width();
        std::string out, line;
        std::istringstream words(opt->get_description());
        for (std::string word; words >> word;) {
            // The 1 is the space that would join the word on. A word wider than the column is not
            // split; it gets a line to itself, and the check for an empty line avoids a blank one
            // before it.
            if (!line.empty() && line.size() + 1 + word.size() > width) {
                out += line + "\n";
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        return out + line;
    }

private:
    static constexpr std::size_t kWidth = 96;
};

}  // namespace

std::unique_ptr<CLI::App> make_app(const std::string& program, const std::string& summary) {
    auto app = std::make_unique<CLI::App>(summary, program);
    // CLI11 copies these defaults into options as they are added, so this has to come before any
    // option is declared. Throw turns a second use into the ArgumentMismatch that reworded reports
    // as "is given twice".
    app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    app->formatter(std::make_shared<Help>());
    // The width belongs to the formatter object, so it is set after Help is installed; set
    // earlier, it would go to the formatter being replaced.
    app->get_formatter()->column_width(22);
    app->set_help_flag("-h,--help", "show this help and exit");
    return app;
}

CLI::Option* add_flag(CLI::App& app, const std::string& name, bool& out,
                      const std::string& description) {
    // Without this a flag would take a value, as in "--fresh=no"; with it CLI11 throws the
    // mismatch that reworded turns into "takes no value".
    return app.add_flag(name, out, description)->disable_flag_override();
}

CLI::Option* add_text(CLI::App& app, const std::string& name, std::string& out,
                      const std::string& value_name, const std::string& description) {
    return app.add_option(name, out, description)->type_name(value_name);
}

CLI::Option* add_value(CLI::App& app, const std::string& name,
                       std::function<std::string(const std::string&)> read,
                       const std::string& value_name, const std::string& description) {
    return app
        .add_option_function<std::string>(
            name,
            [name, read = std::move(read)](const std::string& text) {
                // Catches "--seed=" and an empty quoted argument before read runs, so readers need
                // not handle empty text.
                if (text.empty()) throw CLI::ValidationError(name + " needs a value");
                // read stores the value itself and returns only the problem. The text is thrown
                // without a prefix, so reworded passes it on as read worded it.
                if (std::string problem = read(text); !problem.empty())
                    throw CLI::ValidationError(problem);
            },
            description)
        ->type_name(value_name);
}

void add_run_options(CLI::App& app, RunOptions& out, const std::filesystem::path& default_content,
                     const std::string& store_default) {
    out.content = default_content;
    const auto path_into = [](std::optional<std::filesystem::path>& into) {
        // Capturing the reference by reference binds to the optional inside out, not to the
        // parameter, so the lambda stays valid after path_into returns. It still needs out to be
        // alive when the arguments are parsed.
        return [&into](const std::string& text) {
            into = text;
            return std::string();
        };
    };
    add_value(app, "--script", path_into(out.script), "FILE", "run the console commands in FILE");
    CLI::Option* store =
        add_value(app, "--store", path_into(out.store), "PATH",
                  "the progress store file, kept between runs (default: " + store_default + ")");
    CLI::Option* fresh = add_flag(app, "--fresh", out.fresh,
                                  "a new empty store in a temporary folder, removed at exit");
    // CLI11 records the exclusion on both options, so one call covers either order on the command
    // line.
    store->excludes(fresh);
    add_value(
        app, "--content",
        [&out](const std::string& text) {
            // Stored before it is checked, so after an error out.content holds the refused path
            // and not the default.
            out.content = text;
            std::error_code ec;
            // The error code overloads keep a file system failure from throwing past parse; such a
            // failure counts as not being a folder. The second query only picks the wording.
            if (std::filesystem::is_directory(out.content, ec)) return std::string();
            return "--content " + text +
                   (std::filesystem::exists(out.content, ec) ? " is not a folder"
                                                             : " does not exist");
        },
        "DIR", "read scenes and settings from DIR");
    add_value(
        app, "--seed",
        [&out](const std::string& text) {
            std::string error;
            // The bool can be ignored: error starts empty and parse_seed fills it exactly when it
            // returns false.
            parse_seed(text, out.seed, error);
            return error;
        },
        "N", "seed the game's random numbers (default 1)");
    add_flag(app, "--menu-variant", out.menu_variant, "make \"Main Menu\" the two-mode variant");
}

Parsed parse(CLI::App& app, const std::vector<std::string>& args, std::string& message) {
    message.clear();
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // CallForHelp is itself a ParseError in CLI11, so it has to be caught first; otherwise --help
    // would come out as an error.
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        message = app.help();
        return Parsed::help;
    } catch (const CLI::ParseError& e) {
        message = reworded(e);
        return Parsed::error;
    }
    return Parsed::run;
}

Parsed parse(CLI::App& app, int argc, char** argv, std::string& message) {
    // Skips the program name only if there is one: argc 3 passes argv[1] and argv[2], while argc 0
    // gives an empty list without stepping past the end.
    return parse(app, std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), message);
}

int parse_or_exit(CLI::App& app, int argc, char** argv) {
    std::string message;
    switch (parse(app, argc, argv, message)) {
        case Parsed::help:
            std::cout << message;
            return 0;
        case Parsed::error:
            std::cerr << app.get_name() << ": " << message << " (" << app.get_name()
                      << " --help lists the options)\n";
            return 2;
        case Parsed::run:
            break;
    }
    // -1 cannot be confused with the exit codes 0 and 2 above.
    return -1;
}

bool parse_seed(const std::string& text, std::uint32_t& seed, std::string& error) {
    unsigned long long n = 0;
    // from_chars accepts no leading space or sign and ignores the locale. The end check refuses
    // "12x", and the wider type lets 4294967296 be read and then refused by the range check
    // instead of wrapping to 0. On failure seed is untouched.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n > 0xffffffffULL) {
        error = "--seed takes a whole number from 0 to 4294967295, not \"" + text + "\"";
        return false;
    }
    seed = static_cast<std::uint32_t>(n);
    return true;
}

}  // namespace engine::cli
