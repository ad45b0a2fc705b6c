/*
 * Builds an SVG by appending to one string: the constructor writes the header and a white
 * background, the add methods append elements, and finish() closes the document. Later elements
 * cover earlier ones, so calls must come in drawing order. Lines share an open group that carries
 * their pen, and other elements close it first, which keeps the tags balanced. finish() moves the
 * text out, so it must be the last call.
 */
#include "canvas/svg_document.h"

#include <charconv>
#include <cstdio>

namespace zelva {

namespace {

// The shortest text that reads back as the same double.
void appendNumber(std::string& text, double value) {
    // The longest such text, for example -1.7976931348623157e+308, has 24 characters, so
    // to_chars() cannot run out of room.
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

void appendNumber(std::string& text, long long value) { text += std::to_string(value); }

void appendColor(std::string& text, std::uint32_t bgr) {
    // Room for '#', six digits and the closing null. Red is the lowest byte, so 0x0000ff gives
    // #ff0000; the top byte is ignored.
    char color[8];
    std::snprintf(color, sizeof color, "#%02x%02x%02x", unsigned(bgr & 0xFF),
                  unsigned((bgr >> 8) & 0xFF), unsigned((bgr >> 16) & 0xFF));
    text += color;
}

}  // namespace

SvgDocument::SvgDocument(QSize size) {
    const std::string width = std::to_string(size.width());
    const std::string height = std::to_string(size.height());
    text_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"" +
        width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
        "\">\n<title>zelva</title>\n<rect width=\"" + width + "\" height=\"" + height +
        "\" fill=\"#ffffff\"/>\n";
}

void SvgDocument::addLine(double fromX, double fromY, double toX, double toY, std::int32_t width,
                          std::uint32_t bgr) {
    // Two lines in a row with the same pen share a group; a disc between them closes it, so the
    // second line opens a new one even though its pen is unchanged.
    if (!inPenGroup_ || width != penWidth_ || bgr != penBgr_) {
        endPenGroup();
        text_ += "<g fill=\"none\" stroke=\"";
        appendColor(text_, bgr);
        text_ += "\" stroke-width=\"";
        appendNumber(text_, static_cast<long long>(width));
        text_ += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
        inPenGroup_ = true;
        penWidth_ = width;
        penBgr_ = bgr;
    }
    text_ += "<path d=\"M";
    appendNumber(text_, fromX);
    text_ += ' ';
    appendNumber(text_, fromY);
    text_ += 'L';
    appendNumber(text_, toX);
    text_ += ' ';
    appendNumber(text_, toY);
    text_ += "\"/>\n";
}

void SvgDocument::addDisc(double x, double y, double radius, std::uint32_t bgr) {
    endPenGroup();
    text_ += "<circle cx=\"";
    appendNumber(text_, x);
    text_ += "\" cy=\"";
    appendNumber(text_, y);
    text_ += "\" r=\"";
    appendNumber(text_, radius);
    text_ += "\" fill=\"";
    appendColor(text_, bgr);
    text_ += "\"/>\n";
}

void SvgDocument::addPixels(int x, int y, int width, int height, std::uint32_t bgr) {
    endPenGroup();
    text_ += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
             std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"";
    appendColor(text_, bgr);
    text_ += "\"/>\n";
}

void SvgDocument::addImage(const QByteArray& png, QSize size) {
    endPenGroup();
    text_ += "<image width=\"" + std::to_string(size.width()) + "\" height=\"" +
             std::to_string(size.height()) +
             "\" image-rendering=\"optimizeSpeed\" xlink:href=\"data:image/png;base64,";
    // Base64 has no quotes, ampersands or angle brackets, so it can stand in the attribute without
    // escaping.
    const QByteArray base64 = png.toBase64();
    text_.append(base64.constData(), static_cast<std::size_t>(base64.size()));
    text_ += "\"/>\n";
}

std::string SvgDocument::finish() {
    endPenGroup();
    text_ += "</svg>\n";
    return std::move(text_);
}

void SvgDocument::endPenGroup() {
    // Callers need not know whether a group is open. The remembered pen may stay, since addLine()
    // tests inPenGroup_ first.
    if (!inPenGroup_) return;
    text_ += "</g>\n";
    inPenGroup_ = false;
}

}  // namespace zelva
