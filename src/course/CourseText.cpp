#include "course/CourseText.h"

#include "core/Fault.h"
#include "course/Cp932.h"
#include "course/SystemText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace vocarin {

namespace {

constexpr char16_t replacementCharacter = u'\uFFFD';

// Course text is cut into lines where it is still bytes, and each line is
// decoded straight into a string of its own: no copy of the whole text is
// made, which on a long list cost more than the decoding (memory the system
// hands over page by page, and caches it no longer fits in).
//
// The text is read as units: a byte of UTF-8 or CP932, or a UTF-16 code unit
// in the file's byte order. CR, LF and NUL are one unit in each, and never
// part of another character. Each kind of units gives size(), the unit at(i)
// and lfFrom(from, to), the first LF in [from, to) or to, found by the C
// library's vector search.

class ByteUnits
{
public:
    explicit ByteUnits(QByteArrayView bytes)
        : m_bytes(reinterpret_cast<const unsigned char*>(bytes.data())), m_size(bytes.size())
    {
    }
    qsizetype size() const { return m_size; }
    unsigned char at(qsizetype i) const { return m_bytes[i]; }
    const unsigned char* data() const { return m_bytes; }
    qsizetype lfFrom(qsizetype from, qsizetype to) const
    {
        const void* const lf = std::memchr(m_bytes + from, '\n', std::size_t(to - from));
        return lf ? static_cast<const unsigned char*>(lf) - m_bytes : to;
    }

private:
    const unsigned char* m_bytes;
    qsizetype m_size;
};

template <QSysInfo::Endian order> class Utf16Units
{
public:
    explicit Utf16Units(QByteArrayView bytes) : m_bytes(bytes.data()), m_size(bytes.size() / 2) {}
    qsizetype size() const { return m_size; }
    char16_t at(qsizetype i) const
    {
        return order == QSysInfo::LittleEndian ? qFromLittleEndian<char16_t>(m_bytes + 2 * i)
                                               : qFromBigEndian<char16_t>(m_bytes + 2 * i);
    }
    const char* data() const { return m_bytes; }
    // The byte 0x0A where it is the low byte of a unit that is LF.
    qsizetype lfFrom(qsizetype from, qsizetype to) const
    {
        constexpr qsizetype low = order == QSysInfo::LittleEndian ? 0 : 1;
        const char* p = m_bytes + 2 * from + low;
        const char* const end = m_bytes + 2 * to;
        while (p < end) {
            p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
            if (!p)
                break;
            const qsizetype offset = p - m_bytes;
            if (offset % 2 == low && at(offset / 2) == u'\n')
                return offset / 2;
            ++p;
        }
        return to;
    }

private:
    const char* m_bytes;
    qsizetype m_size;
};

class ViewUnits
{
public:
    explicit ViewUnits(QStringView text) : m_text(text) {}
    qsizetype size() const { return m_text.size(); }
    char16_t at(qsizetype i) const { return m_text[i].unicode(); }
    qsizetype lfFrom(qsizetype from, qsizetype to) const
    {
        const qsizetype lf = m_text.first(to).indexOf(u'\n', from);
        return lf >= 0 ? lf : to;
    }

private:
    QStringView m_text;
};

// What the text holds, found in one pass that the compiler makes of vector
// instructions: where it ends (at its first NUL, else after its last unit),
// how many lines it has, whether a CR ends a line alone, and whether a unit
// is a surrogate.
struct TextSurvey
{
    qsizetype end;
    qsizetype lines;
    bool loneCr;
    bool surrogates;
};

template <typename Units> TextSurvey surveyText(const Units& units, qsizetype unitCount)
{
    if (unitCount == 0)
        return {0, 0, false, false};
    // Counted block by block in counters as narrow as a unit, which the vector
    // instructions take many at a time: before the last unit, LFs, CRs not
    // followed by LF, NULs and surrogates. The last unit, a break or text,
    // ends one line more.
    using Unit = decltype(units.at(0));
    using Count = std::conditional_t<sizeof(Unit) == 1, std::uint8_t, std::uint16_t>;
    constexpr qsizetype block = std::numeric_limits<Count>::max();
    qsizetype lfs = 0;
    qsizetype loneCrs = 0;
    qsizetype nuls = 0;
    qsizetype surrogates = 0;
    for (qsizetype from = 0; from < unitCount; from += block) {
        const qsizetype to = std::min(from + block, unitCount - 1);
        Count blockLfs = 0;
        Count blockLoneCrs = 0;
        Count blockNuls = 0;
        Count blockSurrogates = 0;
        for (qsizetype i = from; i < to; ++i) {
            const Unit unit = units.at(i);
            blockLfs += Count(unit == Unit('\n'));
            blockLoneCrs += Count(unit == Unit('\r')) & Count(units.at(i + 1) != Unit('\n'));
            blockNuls += Count(unit == 0);
            blockSurrogates += Count((unit & 0xF800) == 0xD800);
        }
        lfs += blockLfs;
        loneCrs += blockLoneCrs;
        nuls += blockNuls;
        surrogates += blockSurrogates;
    }
    const Unit last = units.at(unitCount - 1);
    if (last == 0 || nuls != 0) {
        qsizetype end = 0;
        while (units.at(end) != 0)
            ++end;
        return surveyText(units, end);
    }
    return {unitCount, lfs + loneCrs + 1, loneCrs != 0 || last == Unit('\r'),
            surrogates != 0 || (last & 0xF800) == 0xD800};
}

// Cuts the text at CR LF, LF and CR; makeLine(begin, end) makes the line of
// units [begin, end), or nullopt, which ends the split with nullopt. The list
// is made at its size and filled in place.
template <typename Units, typename MakeLine>
std::optional<QStringList> splitLines(const Units& units, const TextSurvey& text, MakeLine makeLine)
{
    QStringList lines(text.lines);
    QString* line = lines.data();
    const auto make = [&line, &makeLine](qsizetype from, qsizetype to) {
        std::optional<QString> made = makeLine(from, to);
        if (made)
            *line++ = *std::move(made);
        return made.has_value();
    };
    qsizetype start = 0;
    if (!text.loneCr) {
        // Every line ends at an LF, with the CR before it if any.
        while (start != text.end) {
            const qsizetype lf = units.lfFrom(start, text.end);
            const bool crLf = lf != start && units.at(lf - 1) == u'\r';
            if (!make(start, lf - qsizetype(crLf)))
                return std::nullopt;
            start = lf == text.end ? lf : lf + 1;
        }
    } else {
        for (qsizetype i = 0; i != text.end;) {
            const char16_t unit = units.at(i);
            // One comparison for all but the breaks and a few control characters.
            if (unit > u'\r' || (unit != u'\n' && unit != u'\r')) {
                ++i;
                continue;
            }
            if (!make(start, i))
                return std::nullopt;
            ++i;
            if (unit == u'\r' && i != text.end && units.at(i) == u'\n')
                ++i;
            start = i;
        }
        if (start != text.end && !make(start, text.end))
            return std::nullopt;
    }
    Q_ASSERT(line == lines.data() + lines.size());
    return lines;
}

// Windows-31J, its table made once and kept: an iconv call per character cost
// more than the whole rest of a load.
class Cp932Table
{
public:
    static const Cp932Table& instance()
    {
        static const Cp932Table table;
        return table;
    }

    // Bytes the code page does not define become U+FFFD one byte at a time, as
    // does a lead byte without a valid partner, so that a broken lead byte
    // never swallows a line break.
    QStringList decodeLines(const ByteUnits& units, const TextSurvey& text) const
    {
        return *splitLines(units, text,
                           [this, bytes = units.data()](qsizetype begin, qsizetype end) {
                               return std::make_optional(decodeLine(bytes + begin, bytes + end));
                           });
    }

private:
    Cp932Table()
    {
        if (!defineCp932(*m_table))
            qFatal("iconv cannot decode CP932");
    }

    // Every CP932 character, and every replaced byte, is one UTF-16 unit. A
    // lead byte alone is undefined.
    template <typename Visit>
    void forEachCharacter(const unsigned char* p, const unsigned char* const end, Visit visit) const
    {
        for (; p != end; ++p) {
            if (m_table->isLead[*p] && p + 1 != end) {
                const char16_t pair = m_table->pair[std::size_t(*p << 8 | p[1])];
                if (pair != 0) {
                    visit(pair);
                    ++p;
                    continue;
                }
            }
            const char16_t unit = m_table->single[*p];
            visit(unit != 0 || *p == 0 ? unit : replacementCharacter);
        }
    }

    // A line allocated at its size: a short one decoded on the stack and
    // copied, a long one counted first (most Japanese characters take two
    // bytes).
    QString decodeLine(const unsigned char* begin, const unsigned char* end) const
    {
        constexpr std::ptrdiff_t onStack = 256;
        if (end - begin <= onStack) {
            std::array<char16_t, onStack> units;
            char16_t* out = units.data();
            forEachCharacter(begin, end, [&out](char16_t unit) { *out++ = unit; });
            return QString(reinterpret_cast<const QChar*>(units.data()), out - units.data());
        }
        qsizetype length = 0;
        forEachCharacter(begin, end, [&length](char16_t) { ++length; });
        QString line(length, Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(line.data());
        forEachCharacter(begin, end, [&out](char16_t unit) { *out++ = unit; });
        return line;
    }

    const std::unique_ptr<Cp932Definition> m_table = std::make_unique<Cp932Definition>();
};

// Unpaired surrogates become U+FFFD.
void replaceLoneSurrogates(QString& text)
{
    QChar* const end = text.data() + text.size();
    for (QChar* c = text.data(); c != end; ++c) {
        if (!c->isSurrogate())
            continue;
        if (c->isHighSurrogate() && c + 1 != end && c[1].isLowSurrogate())
            ++c;
        else
            *c = QChar(replacementCharacter);
    }
}

// UTF-16 in the given byte order. An odd last byte after a whole unit becomes
// U+FFFD, and a byte alone is nothing, as Qt's decoder has them.
template <QSysInfo::Endian order> QStringList decodeUtf16Lines(QByteArrayView input)
{
    const Utf16Units<order> units(input);
    const char* const bytes = units.data();
    const qsizetype unitCount = units.size();
    const TextSurvey text = surveyText(units, unitCount);
    // The odd byte ends the last line, unless a NUL ended the text before.
    bool oddByteLeft = input.size() % 2 != 0 && unitCount != 0 && text.end == unitCount;
    const auto makeLine = [&](qsizetype begin, qsizetype end) {
        const bool withOddByte = end == unitCount && oddByteLeft;
        QString line(end - begin + qsizetype(withOddByte), Qt::Uninitialized);
        if constexpr (order == QSysInfo::LittleEndian)
            qFromLittleEndian<char16_t>(bytes + 2 * begin, end - begin, line.data());
        else
            qFromBigEndian<char16_t>(bytes + 2 * begin, end - begin, line.data());
        if (withOddByte) {
            line.back() = QChar(replacementCharacter);
            oddByteLeft = false;
        }
        if (text.surrogates)
            replaceLoneSurrogates(line);
        return std::make_optional(std::move(line));
    };
    QStringList lines = *splitLines(units, text, makeLine);
    // After a last break the odd byte is a line of its own.
    if (oddByteLeft)
        lines.append(*makeLine(unitCount, unitCount));
    return lines;
}

// Strict UTF-8: nullopt when any sequence is invalid, past a NUL too. The
// split stops at the first invalid line, in a CP932 file usually the first.
std::optional<QStringList> decodeUtf8Lines(const ByteUnits& units, const TextSurvey& text)
{
    const QByteArrayView input(units.data(), units.size());
    std::optional<QStringList> lines =
        splitLines(units, text, [input](qsizetype begin, qsizetype end) {
            return decodeStrictUtf8(input.sliced(begin, end - begin));
        });
    if (!lines || (text.end != input.size() && !decodeStrictUtf8(input.sliced(text.end))))
        return std::nullopt;
    return lines;
}

struct DecodedText
{
    QStringList lines;
    CourseEncoding encoding;
};

// The one decision of a file's encoding: the lines and the encoding they used.
DecodedText decode(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        const ByteUnits units(bytes.sliced(3));
        auto lines = decodeUtf8Lines(units, surveyText(units, units.size()));
        if (!lines)
            throw TextDecodingFault();
        return {*std::move(lines), CourseEncoding::Utf8Bom};
    }
    if (bytes.startsWith("\xFF\xFE"))
        return {decodeUtf16Lines<QSysInfo::LittleEndian>(bytes.sliced(2)), CourseEncoding::Utf16LE};
    if (bytes.startsWith("\xFE\xFF"))
        return {decodeUtf16Lines<QSysInfo::BigEndian>(bytes.sliced(2)), CourseEncoding::Utf16BE};
    // No marking bytes: UTF-8 when the whole file is valid UTF-8, as modern
    // editors save, otherwise Windows-31J, as Japanese Windows saves; the
    // bytes' lines are the same in both. The UTF-8 decoding stops at the
    // first bad line, which in a CP932 file usually comes early.
    const ByteUnits units(bytes);
    const TextSurvey text = surveyText(units, units.size());
    if (auto lines = decodeUtf8Lines(units, text))
        return {*std::move(lines), CourseEncoding::Utf8};
    return {Cp932Table::instance().decodeLines(units, text), CourseEncoding::Cp932};
}

QString openFailureReason(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("指定されたファイルが見つかりません。");
    case ENOTDIR:
        return QStringLiteral("指定されたパスが見つかりません。");
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスが拒否されました。");
    case EISDIR:
        return QStringLiteral("ファイルではなくフォルダーです。");
    case ENODEV:
        return QStringLiteral("通常のファイルではありません。");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

[[noreturn]] void failToOpen(const QString& path, int error)
{
    throw FileOpenFault(QDir::cleanPath(QFileInfo(path).absoluteFilePath()),
                        openFailureReason(error));
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

// Each line is a string of its own: Qt has no public way for strings to share
// one buffer.
QStringList splitCourseLines(QStringView text)
{
    const ViewUnits units(text);
    return *splitLines(units, surveyText(units, units.size()),
                       [text](qsizetype begin, qsizetype end) {
                           return std::make_optional(text.sliced(begin, end - begin).toString());
                       });
}

QByteArray readCourseFileBytes(const QString& path)
{
    const FileDescriptor file(openForReading(path));
    if (file.get() < 0)
        failToOpen(path, errno);
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
        failToOpen(path, errno);
    // Opening a folder read-only succeeds here; reading it must not. Pipes and
    // devices are no course files either: reading them may never end.
    if (S_ISDIR(info.st_mode))
        failToOpen(path, EISDIR);
    if (!S_ISREG(info.st_mode))
        failToOpen(path, ENODEV);

    // One byte more than the size, so that the end shows without growing.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(file.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failToOpen(path, errno);
        if (n == 0)
            break;
        filled += n;
    }
    bytes.truncate(filled);
    return bytes;
}

QStringList decodeCourseText(const QByteArray& bytes)
{
    return decode(bytes).lines;
}

CourseTextFile decodeCourseFile(const QByteArray& bytes)
{
    DecodedText decoded = decode(bytes);
    return {std::move(decoded.lines), decoded.encoding};
}

CourseTextFile readCourseText(const QString& path)
{
    DecodedText decoded = decode(readCourseFileBytes(path));
    return {std::move(decoded.lines), decoded.encoding};
}

} // namespace vocarin
