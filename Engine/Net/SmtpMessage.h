#pragma once

#include <string>
#include <vector>

namespace Engine {

// A mailbox: the address (ASCII "local@domain") and an optional display name in UTF-8.
struct MailAddress {
    std::string Address;
    std::string DisplayName{};
};

// A plain-text mail in UTF-8 with file attachments (read when the mail is sent).
struct MailMessage {
    MailAddress From;
    std::vector<MailAddress> To;
    std::string Subject;
    std::string Body;
    std::vector<std::string> AttachmentPaths{};
};

// True for a bare "local@domain" of printable ASCII without spaces, angle brackets, quotes or
// line breaks, so an address can never add a header or an SMTP command.
bool IsValidMailAddress(const std::string& address);

// An attachment ready to go: its file name (UTF-8) and bytes.
struct MailAttachment {
    std::string FileName;
    std::string Bytes;
};

// The message as sent over SMTP: CRLF line ends, display names and subject as UTF-8 encoded
// words, the body and each attachment base64 in a multipart/mixed body. `date` is the Date
// header's value (RFC 5322 form), `boundary` the multipart boundary (must not occur in base64,
// so it carries characters base64 never uses). Addresses must be valid.
std::string ComposeMail(const MailMessage& message, const std::vector<MailAttachment>& attachments,
                        const std::string& date, const std::string& boundary);

std::string Base64Encode(const std::string& bytes);

}  // namespace Engine
