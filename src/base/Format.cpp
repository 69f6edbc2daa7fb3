#include "base/Format.h"

#include <cstdio>
#include <vector>

namespace v3 {

namespace {

// The parts stay as text because printfDirective() puts them back together: "%-5.2d" becomes
// "%-5.2lld".
struct Directive {
    std::string flags;
    std::string width;
    std::string precision;
    bool hasPrecision = false;
    char conversion = 0;
};

std::string printfDirective(const Directive& s, const char* lengthAndConversion) {
    std::string f = "%" + s.flags + s.width;
    if (s.hasPrecision) f += "." + s.precision;
    return f + lengthAndConversion;
}

template <typename T>
Text printNumber(const std::string& printfFormat, T value) {
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, printfFormat.c_str(), value);
    return n > 0 ? fromAscii(std::string_view(buffer, static_cast<size_t>(n) < sizeof buffer ? n : sizeof buffer - 1))
                 : Text();
}

Text formatOne(const Directive& directive, const FormatArg* arg) {
    if (!arg) return {};
    const auto& v = arg->value();
    const char c = directive.conversion;
    auto asSigned = [&]() -> long long {
        if (auto p = std::get_if<std::int64_t>(&v)) return *p;
        if (auto p = std::get_if<std::uint64_t>(&v)) return static_cast<long long>(*p);
        if (auto p = std::get_if<double>(&v)) return static_cast<long long>(*p);
        return 0;
    };
    switch (c) {
    case 'd':
    case 'i':
        return printNumber(printfDirective(directive, "lld"), asSigned());
    case 'u':
    case 'x':
    case 'X':
    case 'o': {
        const char conv[] = {'l', 'l', c, 0};
        unsigned long long u = 0;
        if (auto p = std::get_if<std::uint64_t>(&v)) u = *p;
        else u = static_cast<unsigned long long>(static_cast<std::uint32_t>(asSigned()));  // like a 32-bit int
        return printNumber(printfDirective(directive, conv), u);
    }
    case 'f':
    case 'g':
    case 'e': {
        const char conv[] = {c, 0};
        double d = 0;
        if (auto p = std::get_if<double>(&v)) d = *p;
        else d = static_cast<double>(asSigned());
        return printNumber(printfDirective(directive, conv), d);
    }
    case 'c': {
        Text out;
        out.push_back(static_cast<char16_t>(asSigned()));
        return out;
    }
    case 's': {
        Text text;
        if (auto p = std::get_if<Text>(&v)) text = *p;
        else text = printNumber(std::string("%lld"), asSigned());
        if (directive.hasPrecision) {
            const size_t limit =
                static_cast<size_t>(std::stoul(directive.precision.empty() ? "0" : directive.precision));
            if (text.size() > limit) text.resize(limit);
        }
        const size_t width = directive.width.empty() ? 0 : static_cast<size_t>(std::stoul(directive.width));
        if (text.size() < width) {
            const Text pad(width - text.size(), u' ');
            text = directive.flags.find('-') != std::string::npos ? text + pad : pad + text;
        }
        return text;
    }
    default:
        return {};
    }
}

}  // namespace

Text formatList(TextView format, std::initializer_list<FormatArg> args) {
    Text out;
    out.reserve(format.size() + 16);
    const FormatArg* next = args.begin();
    auto take = [&]() -> const FormatArg* { return next != args.end() ? next++ : nullptr; };
    for (size_t i = 0; i < format.size(); ++i) {
        const char16_t ch = format[i];
        if (ch != u'%') {
            out.push_back(ch);
            continue;
        }
        size_t j = i + 1;
        if (j < format.size() && format[j] == u'%') {
            out.push_back(u'%');
            i = j;
            continue;
        }
        Directive directive;
        while (j < format.size() && Text(u"-0+ #").find(format[j]) != Text::npos)
            directive.flags.push_back(static_cast<char>(format[j++]));
        while (j < format.size() && format[j] >= u'0' && format[j] <= u'9')
            directive.width.push_back(static_cast<char>(format[j++]));
        if (j < format.size() && format[j] == u'.') {
            directive.hasPrecision = true;
            ++j;
            while (j < format.size() && format[j] >= u'0' && format[j] <= u'9')
                directive.precision.push_back(static_cast<char>(format[j++]));
        }
        // Length modifiers carry no meaning here: every argument knows its type.
        while (j < format.size() && Text(u"hlLqjzt").find(format[j]) != Text::npos) ++j;
        if (j >= format.size()) {
            out.append(format.substr(i));
            break;
        }
        directive.conversion = static_cast<char>(format[j]);
        if (Text(u"diuxXocsfge").find(format[j]) == Text::npos) {
            out.append(format.substr(i, j - i + 1));  // unknown conversions stay as written
        } else {
            out += formatOne(directive, take());
        }
        i = j;
    }
    return out;
}

}  // namespace v3
