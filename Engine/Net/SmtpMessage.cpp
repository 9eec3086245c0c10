/*
 * Builds the full text of a mail and checks the addresses that go into it. ComposeMail writes the
 * headers, the body part, one part for each attachment and the closing boundary. Names, subject,
 * body and attachment bytes go through Base64Encode, but addresses, date and boundary are inserted
 * as given, so addresses have to pass IsValidMailAddress first.
 */
#include "Engine/Net/SmtpMessage.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr const char* kCrlf = "\r\n";

// An RFC 2047 encoded word: any UTF-8 text becomes header-safe ASCII.
std::string EncodedWord(const std::string& text) { return "=?UTF-8?B?" + Base64Encode(text) + "?="; }

std::string Mailbox(const MailAddress& address) {
    if (address.DisplayName.empty()) return "<" + address.Address + ">";
    return EncodedWord(address.DisplayName) + " <" + address.Address + ">";
}

// Base64 wrapped at 76 characters per line.
void AppendBase64Lines(std::string& out, const std::string& bytes) {
    const std::string encoded = Base64Encode(bytes);
    // 76 is a multiple of 4, so no group of four is split. append stops at the end of the text:
    // 100 characters give lines of 76 and 24, and empty input gives no line.
    for (std::size_t i = 0; i < encoded.size(); i += 76) {
        out.append(encoded, i, 76);
        out += kCrlf;
    }
}

}  // namespace

std::string Base64Encode(const std::string& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups of three: 4 bytes make 2 groups, so 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        // The cast stops bytes from 0x80 up from being sign-extended over the other bits. One byte
        // "M" (0x4D) gives indexes 19 and 16, then two pads: "TQ==".
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (n > 1) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (n > 2) v |= static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += n > 1 ? kAlphabet[(v >> 6) & 63] : '=';
        out += n > 2 ? kAlphabet[v & 63] : '=';
    }
    return out;
}

bool IsValidMailAddress(const std::string& address) {
    const std::size_t at = address.find('@');
    // Both sides of the @ need at least one character, so "a@b" is the shortest address that
    // passes.
    if (at == std::string::npos || at == 0 || at + 1 >= address.size() || address.size() > 254) return false;
    if (address.find('@', at + 1) != std::string::npos) return false;
    return std::all_of(address.begin(), address.end(), [](char c) {
        // The lower bound shuts out spaces, CR, LF and other control characters. Bytes of
        // non-ASCII text fail whether char is signed (negative) or unsigned (above 126).
        return c > ' ' && c < 127 && c != '<' && c != '>' && c != '"' && c != '(' && c != ')' && c != ',' &&
               c != ';' && c != ':' && c != '\\' && c != '[' && c != ']';
    });
}

std::string ComposeMail(const MailMessage& message, const std::vector<MailAttachment>& attachments,
                        const std::string& date, const std::string& boundary) {
    std::string out;
    out += "Date: " + date + kCrlf;
    out += "From: " + Mailbox(message.From) + kCrlf;
    std::string to;
    for (const MailAddress& a : message.To) to += (to.empty() ? "" : ", ") + Mailbox(a);
    out += "To: " + to + kCrlf;
    out += "Subject: " + EncodedWord(message.Subject) + kCrlf;
    out += std::string("MIME-Version: 1.0") + kCrlf;
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"" + kCrlf;
    // The empty line ends the headers; without it the first boundary would be read as one of them.
    out += kCrlf;
    out += "--" + boundary + kCrlf;
    out += std::string("Content-Type: text/plain; charset=UTF-8") + kCrlf;
    out += std::string("Content-Transfer-Encoding: base64") + kCrlf + kCrlf;
    AppendBase64Lines(out, message.Body);
    for (const MailAttachment& a : attachments) {
        out += "--" + boundary + kCrlf;
        out += std::string("Content-Type: application/octet-stream") + kCrlf;
        out += "Content-Disposition: attachment; filename=\"" + EncodedWord(a.FileName) + "\"" + kCrlf;
        out += std::string("Content-Transfer-Encoding: base64") + kCrlf + kCrlf;
        AppendBase64Lines(out, a.Bytes);
    }
    // The trailing "--" marks the end of the last part.
    out += "--" + boundary + "--" + kCrlf;
    return out;
}

}  // namespace Engine
