#include "windows/SavedOutputSettings.h"

#include <QSettings>
#include <QString>
#include <array>

namespace {

// A choice kept as its word; index 0 of a list with "" first stands for none.
template <std::size_t N>
std::optional<std::size_t> wordIndex(const QSettings& store, const char* key,
                                     const std::array<const char*, N>& words) {
    const QString word = store.value(QString::fromLatin1(key)).toString();
    for (std::size_t i = 0; i < N; ++i) {
        if (word == QLatin1String(words[i]))
            return i;
    }
    return std::nullopt;
}

constexpr std::array<const char*, 4> sizeWords{"none", "byte", "word", "long"};
constexpr std::array<const char*, 3> signedWords{"auto", "unsigned", "signed"};
constexpr std::array<const char*, 3> overflowWords{"error", "wrap", "saturate"};
constexpr std::array<const char*, 7> roundingWords{"",      "even", "away", "half-up",
                                                   "floor", "ceil", "trunc"};
constexpr std::array<const char*, 2> orderWords{"big", "little"};
constexpr std::array<const char*, 4> hexStyleWords{"", "dollar", "0x", "h"};

// A positive whole number, or nothing where none or 0 is kept.
template <typename Number>
std::optional<Number> countOf(const QSettings& store, const char* key) {
    bool read = false;
    const qulonglong value = store.value(QString::fromLatin1(key)).toULongLong(&read);
    if (!read || value == 0 || value != static_cast<qulonglong>(static_cast<Number>(value)))
        return std::nullopt;
    return static_cast<Number>(value);
}

}  // namespace

OutputSettings loadOutputSettings(const QSettings& store) {
    OutputSettings settings;
    if (const QString format = store.value(QStringLiteral("output/format")).toString();
        !format.isEmpty())
        settings.format = format.toStdString();
    if (const auto size = wordIndex(store, "output/size", sizeWords)) {
        if (*size == 0) {
            settings.size.reset();
        } else {
            settings.size = defaultSize();
            settings.size->size = static_cast<WholeSize>(*size - 1);
        }
    }
    if (settings.size) {
        SizeOptions& size = *settings.size;
        if (const auto kind = wordIndex(store, "output/signed", signedWords); kind && *kind > 0)
            size.signedness = static_cast<Signedness>(*kind - 1);
        if (const auto overflow = wordIndex(store, "output/overflow", overflowWords))
            size.overflow = static_cast<Overflow>(*overflow);
        if (const auto rounding = wordIndex(store, "output/round", roundingWords);
            rounding && *rounding > 0)
            size.rounding = static_cast<Rounding>(*rounding - 1);
        if (const auto bits = countOf<unsigned>(store, "output/bits");
            bits && *bits <= wholeSizeBits(size.size))
            size.bits = bits;
    }
    if (const auto order = wordIndex(store, "output/endian", orderWords))
        settings.byteOrder = static_cast<ByteOrder>(*order);
    settings.label = store.value(QStringLiteral("output/label")).toString().toStdString();
    settings.perLine = countOf<std::size_t>(store, "output/per-line");
    settings.hex = store.value(QStringLiteral("output/hex")).toBool();
    if (const auto style = wordIndex(store, "output/hex-style", hexStyleWords); style && *style > 0)
        settings.hexStyle = static_cast<HexStyle>(*style - 1);
    if (store.contains(QStringLiteral("output/base"))) {
        bool read = false;
        const qulonglong base = store.value(QStringLiteral("output/base")).toULongLong(&read);
        if (read)
            settings.base = base;
    }
    settings.recordBytes = countOf<std::size_t>(store, "output/record-bytes");
    settings.rate = countOf<std::uint32_t>(store, "output/rate");
    settings.wavetable = store.value(QStringLiteral("output/wavetable")).toBool();
    return settings;
}

void saveOutputSettings(const OutputSettings& settings, QSettings& store) {
    const auto put = [&store](const char* key, const QVariant& value) {
        store.setValue(QString::fromLatin1(key), value);
    };
    put("output/format", QString::fromStdString(settings.format));
    const std::optional<SizeOptions>& size = settings.size;
    put("output/size", sizeWords[size ? static_cast<std::size_t>(size->size) + 1 : 0]);
    if (size) {
        put("output/signed",
            signedWords[size->signedness ? static_cast<std::size_t>(*size->signedness) + 1 : 0]);
        put("output/overflow", overflowWords[static_cast<std::size_t>(size->overflow)]);
        put("output/round",
            roundingWords[size->rounding ? static_cast<std::size_t>(*size->rounding) + 1 : 0]);
        put("output/bits", size->bits.value_or(0));
    }
    put("output/endian", orderWords[static_cast<std::size_t>(settings.byteOrder)]);
    put("output/label", QString::fromStdString(settings.label));
    put("output/per-line", static_cast<qulonglong>(settings.perLine.value_or(0)));
    put("output/hex", settings.hex);
    put("output/hex-style",
        hexStyleWords[settings.hexStyle ? static_cast<std::size_t>(*settings.hexStyle) + 1 : 0]);
    if (settings.base)
        put("output/base", static_cast<qulonglong>(*settings.base));
    else
        store.remove(QStringLiteral("output/base"));
    put("output/record-bytes", static_cast<qulonglong>(settings.recordBytes.value_or(0)));
    put("output/rate", settings.rate.value_or(0));
    put("output/wavetable", settings.wavetable);
}
