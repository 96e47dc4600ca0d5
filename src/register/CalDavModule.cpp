// The CalDAV module: libcurl for HTTP (TLS verified, the password from the netrc file named), expat
// with namespaces for WebDAV's multistatus.
#include "CalDav.h"

#include <curl/curl.h>
#include <expat.h>
#include <libical/ical.h>
#include <libsecret/secret.h>
#include <strings.h>

#include <algorithm>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// What one HTTP exchange leaves behind. Collect fills the body and ReadHeader the etag, location
// and digest flag while libcurl runs; SendAs sets the status once the transfer has succeeded. An
// empty etag or location means that the server sent none.
struct Answer {
    long status = 0;
    std::string body, etag, location;
    bool digest = false;  // the server asks for Digest authentication
};

// The part of a URL from its scheme to its host, and the path after it.
std::pair<std::string, std::string> OriginAndPath(const std::string& url)
{
    const std::size_t start = url.find("://"), slash = start == std::string::npos ? 0 : url.find('/', start + 3);
    if (slash == std::string::npos)
        return {url, "/"};
    return {url.substr(0, slash), url.substr(slash)};
}

// libcurl's write callback: it may run several times for one body, so each piece is appended. A
// return value other than the number of bytes received would make libcurl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* into)
{
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

// The headers an answer is read by: its ETag, and whether it asks for Digest authentication.
size_t ReadHeader(char* data, size_t size, size_t count, void* into)
{
    auto* answer = static_cast<Answer*>(into);
    // libcurl hands over one header line at a time, not null-terminated and with its line ending,
    // so it is copied into a string of the exact length before it is compared. Names are matched
    // without regard to case, as HTTP requires.
    const std::string line(data, size * count);
    if (line.size() > 5 && strncasecmp(line.c_str(), "etag:", 5) == 0) {
        // The quotes stay in the value, because Put and Remove send it back unchanged in If-Match.
        // For ETag: "a1" first is 6 and last is 9, so four characters are kept. With nothing after
        // the colon, last falls on the colon, before first, and the field is left alone.
        const std::size_t first = line.find_first_not_of(" \t", 5), last = line.find_last_not_of(" \t\r\n");
        if (first != std::string::npos && last >= first)
            answer->etag = line.substr(first, last - first + 1);
    }
    // Kept for WellKnownPrincipal, which has to judge for itself where a redirect leads, since
    // SendAs does not let libcurl follow it.
    if (line.size() > 9 && strncasecmp(line.c_str(), "location:", 9) == 0) {
        const std::size_t first = line.find_first_not_of(" \t", 9), last = line.find_last_not_of(" \t\r\n");
        if (first != std::string::npos && last >= first)
            answer->location = line.substr(first, last - first + 1);
    }
    if (line.size() > 17 && strncasecmp(line.c_str(), "www-authenticate:", 17) == 0) {
        const std::size_t scheme = line.find_first_not_of(" \t", 17);
        // The flag is combined with |= because a server may send several WWW-Authenticate lines,
        // and a Basic line after the Digest one must not clear it.
        answer->digest |= scheme != std::string::npos && strncasecmp(line.c_str() + scheme, "digest", 6) == 0;
    }
    return size * count;
}

// The URL with the user in it ("https://ana@host/…"), where one is named: libcurl then takes the
// password the netrc file gives that user for the host (a user set apart from the URL is sent with
// no password by the libcurl of Debian 12).
std::string WithUser(CURL* c, const std::string& url, const std::string& user)
{
    const std::size_t scheme = url.find("://");
    if (user.empty() || scheme == std::string::npos)
        return url;
    // Escaping keeps a character such as "@" in the user name from being read as the end of the
    // user part: "ana@x" becomes "ana%40x". The text belongs to libcurl, so it is released with
    // curl_free.
    std::unique_ptr<char, decltype(&curl_free)> escaped(curl_easy_escape(c, user.data(), int(user.size())), curl_free);
    return url.substr(0, scheme + 3) + (escaped ? escaped.get() : "") + "@" + url.substr(scheme + 3);
}

// One request with the password sent as `auth` says; the answer, or why there was none (no
// connection, a certificate refused, a timeout).
Result<Answer> SendAs(const CalDavAccount& account, const std::string& method, const std::string& url,
                      const std::string& body, const std::vector<std::string>& headers, long auth)
{
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    // The header list must outlive curl_easy_perform, because libcurl keeps the pointer and not a
    // copy. The unique_ptr holds it until the function returns.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> list(nullptr, curl_slist_free_all);
    for (const std::string& header : headers)
        list.reset(curl_slist_append(list.release(), header.c_str()));
    Answer answer;
    CURL* c = curl.get();
    // An empty password is the signal to use the netrc file; KeyringPassword returns an empty one
    // when it has nothing to give. In this branch the user travels inside the URL, in the other as
    // an option of its own.
    if (account.password.empty()) {  // the netrc file's, for the user the URL names
        curl_easy_setopt(c, CURLOPT_URL, WithUser(c, url, account.user).c_str());
        // REQUIRED makes libcurl take the password from the file and pay no heed to one written in
        // the URL; the user name in the URL still picks the entry.
        curl_easy_setopt(c, CURLOPT_NETRC, long(CURL_NETRC_REQUIRED));
        curl_easy_setopt(c, CURLOPT_NETRC_FILE, account.netrc.c_str());
    } else {  // the keyring's
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_USERNAME, account.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, account.password.c_str());
    }
    // Replaces only the method word in the request line. Setting POSTFIELDS below would otherwise
    // make the request a POST, so PROPFIND, REPORT and PUT with a body depend on this.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
    // A PUT carries a body even when the text is empty, so that a length of 0 is sent. Other
    // methods with an empty body, such as GET and DELETE, go out without one.
    if (!body.empty() || method == "PUT") {
        // libcurl does not copy these bytes: body must stay alive and unchanged until
        // curl_easy_perform returns. The size is given apart, so the text is not cut at a null
        // byte.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list.get());
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, auth);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect is told, never followed with the password
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
    // Keeps libcurl from using signals for its timeouts, since signals would act on the whole
    // process that loaded this module.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &answer);
    // Failure here means that no complete answer came. An HTTP error such as 404 still counts as a
    // success at this level, and the callers judge it by its status.
    if (const CURLcode code = curl_easy_perform(c); code != CURLE_OK)
        return Result<Answer>::Failed("no se pudo hablar con " + OriginAndPath(url).first + ": " + curl_easy_strerror(code));
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
    return Result<Answer>::Of(std::move(answer));
}

// One request, the password sent at once (Basic, under TLS), and again by Digest where the server
// asks for it: one round trip, not a refused one first, with the servers people run.
Result<Answer> Send(const CalDavAccount& account, const std::string& method, const std::string& url,
                    const std::string& body, const std::vector<std::string>& headers)
{
    // The second attempt sends the same method, body and headers, so a PUT or REPORT is repeated
    // whole. A 401 that does not ask for Digest is returned as it came, and Refused words it for
    // the user.
    Result<Answer> answer = SendAs(account, method, url, body, headers, long(CURLAUTH_BASIC));
    if (answer.value && answer.value->status == 401 && answer.value->digest)
        answer = SendAs(account, method, url, body, headers, long(CURLAUTH_DIGEST));
    return answer;
}

// What an answer that is not a success says to the user.
std::string Refused(const Answer& answer, const std::string& what)
{
    // The 3xx cases can arrive because redirects are not followed. A 412 is the server's reply to
    // the If-Match or If-None-Match condition that Put and Remove send. The text in what is put
    // into the sentence, so callers pass a Spanish phrase, a URL or a name.
    switch (answer.status) {
    case 401: return "el servidor no aceptó el usuario o la contraseña (HTTP 401)";
    case 403: return "el servidor no permite " + what + " (HTTP 403)";
    case 404: return "el servidor no tiene " + what + " (HTTP 404)";
    case 412: return std::string(CalDavChangedMeanwhile) + what + " al mismo tiempo; no se escribió encima: intente de nuevo";
    case 301: case 302: case 307: case 308: return "el servidor envía a otra dirección; dé la dirección nueva";
    default: return "el servidor no aceptó " + what + " (HTTP " + std::to_string(answer.status) + ")";
    }
}

// WebDAV's multistatus as expat reads it with namespaces ("DAV: href"): each response's href, ETag,
// calendar data, its own status (outside a propstat: a member removed), whether it is a collection
// and a calendar, its name and the components it holds, and the principal and calendar home it
// names; and the sync token.
struct Multistatus {
    // One entry of the answer, filled piece by piece as its elements close. A property that the
    // server did not send stays empty or false, and the readers below test for exactly that.
    struct Response {
        CalDavObject object;
        std::string status, principal, home, name;
        std::vector<std::string> components;
        bool collection = false, calendar = false;
    };
    std::vector<Response> responses;
    std::string token, text, parent;  // `parent`: the property an href is the value of
    // inResponse guards every use of responses.back(): it turns true right after an entry has been
    // added, so the handlers for a response's inner elements have an entry to write to.
    bool inResponse = false, inPropstat = false;

    static constexpr const char* CalDavNamespace = "urn:ietf:params:xml:ns:caldav ";

    // expat's callback for an opening tag; self is the Multistatus that ParseMultistatus
    // registered. Clearing the text here means that, when an element without children closes, text
    // holds exactly its own characters.
    static void Start(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        auto* m = static_cast<Multistatus*>(self);
        const std::string element = name;
        m->text.clear();
        if (element == "DAV: response") {
            m->responses.emplace_back();
            m->inResponse = true;
        } else if (element == "DAV: propstat") {
            m->inPropstat = true;
        } else if (m->inResponse) {
            m->startInResponse(element, attributes);
        }
    }
    void startInResponse(const std::string& element, const XML_Char** attributes)
    {
        Response& r = responses.back();
        // These elements carry their meaning by being present, or in an attribute, so they are
        // read at the opening tag. Elements whose meaning is their text wait for endInResponse.
        if (element == "DAV: collection")
            r.collection = true;
        else if (element == std::string(CalDavNamespace) + "calendar")
            r.calendar = true;
        else if (element == "DAV: current-user-principal" || element == std::string(CalDavNamespace) + "calendar-home-set")
            parent = element;
        else if (element == std::string(CalDavNamespace) + "comp")
            for (const XML_Char** a = attributes; a && a[0]; a += 2)
                if (std::string(a[0]) == "name")
                    r.components.emplace_back(a[1]);
    }
    // The closing tag is where the collected text is complete. The sync token is taken outside a
    // response only, because there it speaks for the whole report and not for a property of one
    // member.
    static void End(void* self, const XML_Char* name)
    {
        auto* m = static_cast<Multistatus*>(self);
        const std::string element = name;
        if (element == "DAV: response")
            m->inResponse = false;
        else if (element == "DAV: propstat")
            m->inPropstat = false;
        else if (element == "DAV: sync-token" && !m->inResponse)
            m->token = m->text;
        else if (m->inResponse)
            m->endInResponse(element);
    }
    void endInResponse(const std::string& element)
    {
        Response& r = responses.back();
        // The same element name serves two purposes, told apart by parent. With "/cal/" directly
        // in the response and "/p/ana/" inside current-user-principal, the first goes to
        // object.href and the second to principal. Testing parent first keeps the principal's path
        // from overwriting the member's own; parent is cleared when that property closes.
        if (element == "DAV: href" && !parent.empty())
            (parent == "DAV: current-user-principal" ? r.principal : r.home) = text;
        else if (element == "DAV: href")
            r.object.href = text;
        else if (element == parent)
            parent.clear();
        else if (element == "DAV: getetag")
            r.object.etag = text;
        else if (element == "DAV: displayname")
            r.name = text;
        else if (element == std::string(CalDavNamespace) + "calendar-data")
            r.object.text = text;
        else if (element == "DAV: status" && !inPropstat)
            r.status = text;
    }
    // expat may deliver the text of one element in several calls, for instance around an entity or
    // a line break, so the pieces are appended and not assigned.
    static void Text(void* self, const XML_Char* data, int length) { static_cast<Multistatus*>(self)->text.append(data, std::size_t(length)); }
};

// Reads a whole body in one go. No value means that it is not well-formed XML, which includes an
// empty body. Well-formed XML of another kind gives a Multistatus without responses, so callers
// that need one must check for it.
std::optional<Multistatus> ParseMultistatus(const std::string& body)
{
    // The space is the separator that expat puts between namespace and local name. The handlers
    // compare against names such as "DAV: href", so the two must change together.
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreateNS("UTF-8", ' '), XML_ParserFree);
    Multistatus result;
    XML_SetUserData(parser.get(), &result);
    XML_SetElementHandler(parser.get(), Multistatus::Start, Multistatus::End);
    XML_SetCharacterDataHandler(parser.get(), Multistatus::Text);
    if (XML_Parse(parser.get(), body.data(), int(body.size()), XML_TRUE) != XML_STATUS_OK)
        return std::nullopt;
    return result;
}

// Shared by Members and EtagOf. The resourcetype is what lets Members tell subcollections from
// calendar objects; EtagOf reads just the ETag.
const char* const PropfindBody = "<?xml version=\"1.0\" encoding=\"utf-8\"?><d:propfind xmlns:d=\"DAV:\"><d:prop>"
                                 "<d:getetag/><d:resourcetype/></d:prop></d:propfind>";

// Lists the members of the account's collection with their ETags. With make set, a collection the
// server does not have is created and reported as an empty list; without it, the 404 is a failure
// like other refusals.
Result<std::vector<CalDavMember>> Members(const CalDavAccount& account, bool make)
{
    using Listed = Result<std::vector<CalDavMember>>;
    const std::vector<std::string> headers{"Depth: 1", "Content-Type: application/xml; charset=utf-8"};
    Result<Answer> listed = Send(account, "PROPFIND", account.url, PropfindBody, headers);
    if (listed.value && listed.value->status == 404 && make) {
        const Result<Answer> made = Send(account, "MKCALENDAR", account.url, {}, {});
        if (!made.value)
            return Listed::Failed(made.failure);
        // 201 alone counts as created. Another status, even one in the 2xx range, is reported as a
        // refusal.
        if (made.value->status != 201)
            return Listed::Failed(Refused(*made.value, "crear el calendario " + account.url));
        return Listed::Of({});
    }
    if (!listed.value)
        return Listed::Failed(listed.failure);
    if (listed.value->status != 207)
        return Listed::Failed(Refused(*listed.value, "el calendario " + account.url));
    const std::optional<Multistatus> parsed = ParseMultistatus(listed.value->body);
    if (!parsed)
        return Listed::Failed(account.url + " no respondió como un servidor CalDAV (su respuesta no es XML)");
    std::vector<CalDavMember> members;
    // A listing of depth 1 names the collection itself besides its members. It is left out by its
    // resourcetype, as are collections nested in it.
    for (const Multistatus::Response& r : parsed->responses)
        if (!r.collection && !r.object.href.empty())
            members.push_back({r.object.href, r.object.etag});
    return Listed::Of(std::move(members));
}

Result<std::string> Get(const CalDavAccount& account, const std::string& href)
{
    const Result<Answer> got = Send(account, "GET", OriginAndPath(account.url).first + href, {}, {});
    if (!got.value)
        return Result<std::string>::Failed(got.failure);
    if (got.value->status != 200)
        return Result<std::string>::Failed(Refused(*got.value, href));
    return Result<std::string>::Of(std::move(got.value->body));
}

// The ETag of one member, where a write's answer gave none.
std::string EtagOf(const CalDavAccount& account, const std::string& url)
{
    const Result<Answer> listed =
        Send(account, "PROPFIND", url, PropfindBody, {"Depth: 0", "Content-Type: application/xml; charset=utf-8"});
    // An empty result means that the ETag is not known. Put passes it on as a success, since by
    // then the object has been written.
    if (!listed.value || listed.value->status != 207)
        return {};
    const std::optional<Multistatus> parsed = ParseMultistatus(listed.value->body);
    return parsed && !parsed->responses.empty() ? parsed->responses.front().object.etag : std::string();
}

// Writes one object under the collection and returns its new ETag, which may be empty. Unlike Get
// and Remove it takes a member's bare name, appended to account.url, and so relies on the final
// slash that CalDavAccountOf adds.
Result<std::string> Put(const CalDavAccount& account, const std::string& name, const std::string& text,
                        const std::string& etag)
{
    const std::string url = account.url + name;
    // The condition protects another program's changes. Without an ETag the write succeeds only if
    // nothing has that name yet; with one, only if the object is still in the version the caller
    // last saw. Otherwise the server answers 412 and nothing is overwritten.
    const Result<Answer> put = Send(account, "PUT", url, text,
                                    {"Content-Type: text/calendar; charset=utf-8",
                                     etag.empty() ? std::string("If-None-Match: *") : "If-Match: " + etag});
    if (!put.value)
        return Result<std::string>::Failed(put.failure);
    if (put.value->status != 201 && put.value->status != 204 && put.value->status != 200)
        return Result<std::string>::Failed(Refused(*put.value, name));
    return Result<std::string>::Of(put.value->etag.empty() ? EtagOf(account, url) : put.value->etag);
}

// Deletes an object if its ETag is still the one given; one changed in the meantime stays, with
// the 412 message as the failure.
Outcome Remove(const CalDavAccount& account, const std::string& href, const std::string& etag)
{
    const Result<Answer> removed =
        Send(account, "DELETE", OriginAndPath(account.url).first + href, {}, {"If-Match: " + etag});
    if (!removed.value)
        return Outcome::Failed(removed.failure);
    // A 404 counts as done: the object is already gone, which is the state the caller wants, so a
    // repeated removal succeeds.
    if (removed.value->status != 204 && removed.value->status != 200 && removed.value->status != 404)
        return Outcome::Failed(Refused(*removed.value, href));
    return Outcome::Done();
}

// An XML text's characters as XML writes them.
std::string XmlText(const std::string& text)
{
    std::string escaped;
    // Sync tokens and hrefs are the server's own text and may hold an ampersand, which would make
    // the request malformed. Quotes are left as they are, so the result fits between tags but not
    // inside an attribute value.
    for (const char c : text)
        escaped += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return escaped;
}

// A sync-collection report (RFC 6578) from `token`: the answer, or why there was none.
Result<Answer> SyncReport(const CalDavAccount& account, const std::string& token)
{
    // An empty token gives an empty sync-token element, which RFC 6578 defines as a first sync:
    // the server lists all members. Level 1 limits the report to direct members of the collection.
    const std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><d:sync-collection xmlns:d=\"DAV:\" "
                             "xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:sync-token>" + XmlText(token) +
                             "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop></d:sync-collection>";
    return Send(account, "REPORT", account.url, body, {"Content-Type: application/xml; charset=utf-8"});
}

// Reports what has changed or been removed since token, together with the token to use next time.
// An empty token asks for the whole collection.
Result<CalDavChanges> Changes(const CalDavAccount& account, const std::string& token)
{
    using Told = Result<CalDavChanges>;
    Result<Answer> report = SyncReport(account, token);
    // A token the server no longer knows: 403 with valid-sync-token (RFC 6578), or 409/400 from some.
    const bool refused = report.value && !token.empty() &&
                         (report.value->status == 403 || report.value->status == 409 || report.value->status == 400);
    // Starting over without a token turns a refused one into a full listing. An empty token is
    // excluded above, because repeating the same request would bring the same refusal.
    if (refused)
        report = SyncReport(account, {});
    if (!report.value)
        return Told::Failed(report.failure);
    if (report.value->status != 207)
        return Told::Failed(Refused(*report.value, "el calendario compartido " + account.url));
    const std::optional<Multistatus> parsed = ParseMultistatus(report.value->body);
    // An answer without a token is a failure even if it lists members, as the next call would have
    // no point to continue from.
    if (!parsed || parsed->token.empty())
        return Told::Failed(account.url + " no respondió como un calendario CalDAV que sincroniza (RFC 6578)");
    // The last value tells the caller that this is a full listing and not a difference. In that
    // case members that have disappeared are simply absent and do not appear as removed.
    CalDavChanges changes{parsed->token, {}, {}, token.empty() || refused};
    for (const Multistatus::Response& r : parsed->responses) {
        // The report asks for the ETag alone, so the collection's own entry may come without a
        // resourcetype; comparing its href with the path of the account's URL recognises it as
        // well.
        if (r.collection || r.object.href.empty() || r.object.href == OriginAndPath(account.url).second)
            continue;
        // Matches a status line such as "HTTP/1.1 404 Not Found"; the leading space ties the
        // search to the start of the code. This is the status of the response itself, since
        // endInResponse ignores those inside a propstat, which speak of a property.
        if (r.status.find(" 404") != std::string::npos)
            changes.removed.push_back(r.object.href);
        else
            changes.changed.push_back(r.object);
    }
    return Told::Of(std::move(changes));
}

// A value of the register's own properties as written (%XX for the bytes that carry structure).
std::string PercentDecoded(const std::string& text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned value = 0;
        // "a%3Bb" becomes "a;b", while a "%" without two hexadecimal digits after it, as in
        // "100%", stays as written. Both digits are tested first because sscanf by itself would
        // skip blanks and accept a sign or a single digit.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2])) && std::sscanf(text.c_str() + i + 1, "%2x", &value) == 1) {
            decoded += char(value);
            // Together with the loop's own step this passes the three characters read. The decoded
            // byte is not looked at again, so "%2541" gives "%41" and not "A".
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::string Lowercase(std::string text)
{
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for bytes beyond ASCII.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The task's own fields: its UID, summary, note, due day and whether it is done.
void ReadStandardFields(icalcomponent* task, TaskFields& fields)
{
    const char* uid = icalcomponent_get_uid(task);
    const char* summary = icalcomponent_get_summary(task);
    const char* description = icalcomponent_get_description(task);
    // libical returns null for a property that is absent, and a string cannot be built from null.
    // ReadTask has already refused a task without a UID; summary and description may well be
    // missing and become empty.
    fields["id"] = uid ? uid : "";
    fields["asunto"] = summary ? summary : "";
    fields["nota"] = description ? description : "";
    // Just the calendar day is kept, as DUE writes it: 18 December 2026 at 10:40 gives
    // "2026-12-18". ReadTask has checked that the date is not null before calling.
    const icaltimetype due = icalcomponent_get_due(task);
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", due.year, due.month, due.day);
    fields["vence"] = day;
    const icalproperty* percent = icalcomponent_get_first_property(task, ICAL_PERCENTCOMPLETE_PROPERTY);
    // Calendar programs mark completion in different ways, so one of three signs is enough: the
    // COMPLETED status, a completion time, or a percentage of 100.
    const bool done = icalcomponent_get_status(task) == ICAL_STATUS_COMPLETED ||
                      icalcomponent_get_first_property(task, ICAL_COMPLETED_PROPERTY) != nullptr ||
                      (percent != nullptr && icalproperty_get_percentcomplete(percent) >= 100);
    fields["cumplido"] = done ? "true" : "false";
}

// Has three outcomes: a failure for text that is not iCalendar or a task without a valid date or
// UID; a success without fields for an object with no task, or whose task has no DUE; and a
// success with the fields.
Result<std::optional<TaskFields>> ReadTask(const std::string& text)
{
    using Read = Result<std::optional<TaskFields>>;
    // Owns the whole component tree. task below points into it and must not be freed apart, and
    // the strings libical returns are copied into fields before the tree goes.
    std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)> calendar(icalcomponent_new_from_string(text.c_str()),
                                                                           icalcomponent_free);
    if (!calendar)
        return Read::Failed("no es un objeto iCalendar válido");
    // The text may be a bare VTODO or a calendar around one. In a calendar the first VTODO is read
    // and further ones are passed over.
    icalcomponent* task = icalcomponent_isa(calendar.get()) == ICAL_VTODO_COMPONENT
                              ? calendar.get()
                              : icalcomponent_get_first_component(calendar.get(), ICAL_VTODO_COMPONENT);
    if (task == nullptr || icalcomponent_get_first_property(task, ICAL_DUE_PROPERTY) == nullptr)
        return Read::Of(std::nullopt);
    if (icaltime_is_null_time(icalcomponent_get_due(task)) || icalcomponent_get_uid(task) == nullptr)
        return Read::Failed("su tarea no tiene una fecha DUE ni un UID válidos");
    TaskFields fields;
    ReadStandardFields(task, fields);
    const std::string prefix = TaskPropertyPrefix;
    // The component itself remembers the position of this walk, so calling
    // icalcomponent_get_first_property on task inside the loop would upset it. ReadStandardFields
    // makes such calls and therefore runs before.
    for (icalproperty* p = icalcomponent_get_first_property(task, ICAL_X_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(task, ICAL_X_PROPERTY)) {
        const char* name = icalproperty_get_x_name(p);
        // The text lies in temporary storage that libical reuses, so it is decoded into a string
        // of our own at once. The key is the name after the prefix, in lowercase; one equal to a
        // standard field, such as "nota", replaces the value set earlier.
        const char* value = icalproperty_get_value_as_string(p);
        if (name != nullptr && std::string(name).starts_with(prefix))
            fields[Lowercase(std::string(name).substr(prefix.size()))] = PercentDecoded(value ? value : "");
    }
    return Read::Of(std::move(fields));
}

// Fetches many objects in one request. The answer may hold fewer than were asked for and in
// another order, so callers must match by href and not by position.
Result<std::vector<CalDavObject>> Fetch(const CalDavAccount& account, const std::vector<std::string>& hrefs)
{
    using Fetched = Result<std::vector<CalDavObject>>;
    std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><c:calendar-multiget xmlns:d=\"DAV:\" "
                       "xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop><d:getetag/><c:calendar-data/></d:prop>";
    for (const std::string& href : hrefs)
        body += "<d:href>" + XmlText(href) + "</d:href>";
    body += "</c:calendar-multiget>";
    const Result<Answer> report =
        Send(account, "REPORT", account.url, body, {"Depth: 1", "Content-Type: application/xml; charset=utf-8"});
    if (!report.value)
        return Fetched::Failed(report.failure);
    if (report.value->status != 207)
        return Fetched::Failed(Refused(*report.value, "el calendario compartido " + account.url));
    const std::optional<Multistatus> parsed = ParseMultistatus(report.value->body);
    if (!parsed)
        return Fetched::Failed(account.url + " no respondió como un servidor CalDAV (su respuesta no es XML)");
    std::vector<CalDavObject> objects;
    // An href the server could not find comes back without calendar data; it is left out and does
    // not fail the whole request.
    for (const Multistatus::Response& r : parsed->responses)
        if (!r.object.text.empty())
            objects.push_back(r.object);
    return Fetched::Of(std::move(objects));
}

// A PROPFIND of `depth` asking for `properties` (DAV: and CalDAV's, by their prefixes d: and c:),
// its multistatus; or why there is none.
Result<Multistatus> Properties(const CalDavAccount& account, const std::string& url, const char* depth,
                               const std::string& properties)
{
    const std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><d:propfind xmlns:d=\"DAV:\" "
                             "xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop>" + properties + "</d:prop></d:propfind>";
    const Result<Answer> answer = Send(account, "PROPFIND", url, body,
                                       {std::string("Depth: ") + depth, "Content-Type: application/xml; charset=utf-8"});
    if (!answer.value)
        return Result<Multistatus>::Failed(answer.failure);
    if (answer.value->status != 207)
        return Result<Multistatus>::Failed(Refused(*answer.value, url));
    std::optional<Multistatus> parsed = ParseMultistatus(answer.value->body);
    // Success guarantees at least one response, which is why WellKnownPrincipal and CalendarsOf
    // can call front() without checking again.
    if (!parsed || parsed->responses.empty())
        return Result<Multistatus>::Failed(url + " no respondió como un servidor CalDAV");
    return Result<Multistatus>::Of(std::move(*parsed));
}

// The current user's principal by way of the server's /.well-known/caldav: where it sends to, on
// the same server only (the password never follows to another).
Result<std::string> WellKnownPrincipal(const CalDavAccount& account)
{
    // Works in two requests: the first shows whether the server redirects, the second asks for the
    // principal at the place found. Without a redirect, the second goes to the well-known path
    // itself.
    const std::string origin = OriginAndPath(account.url).first;
    const Result<Answer> known = Send(account, "PROPFIND", origin + "/.well-known/caldav",
                                      "<?xml version=\"1.0\"?><d:propfind xmlns:d=\"DAV:\"><d:prop>"
                                      "<d:current-user-principal/></d:prop></d:propfind>",
                                      {"Depth: 0", "Content-Type: application/xml; charset=utf-8"});
    if (!known.value)
        return Result<std::string>::Failed(known.failure);
    std::string context = "/.well-known/caldav";
    if (known.value->status / 100 == 3) {
        context = known.value->location;
        if (context.starts_with(origin + "/"))
            context = context.substr(origin.size());
        if (!context.starts_with("/"))
            return Result<std::string>::Failed(account.url + " envía a otro servidor (" + known.value->location +
                                               "); dé la dirección del calendario");
    }
    const Result<Multistatus> found = Properties(account, origin + context, "0", "<d:current-user-principal/>");
    if (!found.value || found.value->responses.front().principal.empty())
        return Result<std::string>::Failed(account.url + " no es un calendario y el servidor no dice dónde están los suyos; "
                                           "dé la dirección del calendario");
    return Result<std::string>::Of(found.value->responses.front().principal);
}

// The calendars in the home of the principal at `principal` (a path on the account's server).
Result<CalDavPlace> CalendarsOf(const CalDavAccount& account, const std::string& principal)
{
    // Follows two links: from the principal to its calendar home, then a depth 1 listing of that
    // home. The hrefs are taken as paths, so the origin is put before each one.
    const std::string origin = OriginAndPath(account.url).first;
    const Result<Multistatus> homeSet = Properties(account, origin + principal, "0", "<c:calendar-home-set/>");
    if (!homeSet.value || homeSet.value->responses.front().home.empty())
        return Result<CalDavPlace>::Failed(homeSet.value ? account.url + " no dice dónde están sus calendarios" : homeSet.failure);
    // The false says that the account's URL is not itself a calendar and that the caller has to
    // choose from the list; Locate returns true where the URL can be used directly.
    CalDavPlace place{false, origin + homeSet.value->responses.front().home, {}};
    const Result<Multistatus> listed = Properties(account, place.home, "1",
                                                  "<d:resourcetype/><d:displayname/><c:supported-calendar-component-set/>");
    if (!listed.value)
        return Result<CalDavPlace>::Failed(listed.failure);
    // The home can hold other collections, so just those marked as calendars are listed. The last
    // value says whether the calendar takes tasks: it is true if VTODO is among its components,
    // and also if the server names none, since that states no limit.
    for (const Multistatus::Response& r : listed.value->responses)
        if (r.calendar)
            place.calendars.push_back({origin + r.object.href, r.name,
                                       r.components.empty() || std::find(r.components.begin(), r.components.end(),
                                                                         "VTODO") != r.components.end()});
    return Result<CalDavPlace>::Of(std::move(place));
}

// Finds out what the user's URL leads to: a calendar, a free place for one, or a site whose
// calendars have to be looked up through the user's principal. The status is examined before the
// body, because a 404 or a redirect is a useful answer here and not a failure.
Result<CalDavPlace> Locate(const CalDavAccount& account)
{
    const Result<Answer> asked = Send(account, "PROPFIND", account.url,
                                      "<?xml version=\"1.0\"?><d:propfind xmlns:d=\"DAV:\"><d:prop><d:resourcetype/>"
                                      "<d:current-user-principal/></d:prop></d:propfind>",
                                      {"Depth: 0", "Content-Type: application/xml; charset=utf-8"});
    if (!asked.value)
        return Result<CalDavPlace>::Failed(asked.failure);
    if (asked.value->status == 404)
        return Result<CalDavPlace>::Of({true, {}, {}});  // a collection to be made there
    if (asked.value->status / 100 == 3) {  // a site's address that sends elsewhere: its CalDAV found as RFC 6764 says
        const Result<std::string> principal = WellKnownPrincipal(account);
        return principal.value ? CalendarsOf(account, *principal.value) : Result<CalDavPlace>::Failed(principal.failure);
    }
    if (asked.value->status != 207)
        return Result<CalDavPlace>::Failed(Refused(*asked.value, account.url));
    const std::optional<Multistatus> parsed = ParseMultistatus(asked.value->body);
    if (!parsed || parsed->responses.empty())
        return Result<CalDavPlace>::Failed(account.url + " no respondió como un servidor CalDAV");
    if (parsed->responses.front().calendar)
        return Result<CalDavPlace>::Of({true, {}, {}});
    // The principal named in this answer is preferred, as it saves the requests to the well-known
    // address; that way is taken when the server names none.
    Result<std::string> principal = parsed->responses.front().principal.empty() ? WellKnownPrincipal(account)
                                                                                : Result<std::string>::Of(parsed->responses.front().principal);
    if (!principal.value)
        return Result<CalDavPlace>::Failed(principal.failure);
    return CalendarsOf(account, *principal.value);
}

// The keyring's entries of this program: a password by the server's origin and the user.
const SecretSchema PasswordSchema{"org.ostaril.Festivos.CalDav",
                                  SECRET_SCHEMA_NONE,
                                  {{"servidor", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                   {"usuario", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                   {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                  0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// Whether this session has a bus a keyring may be on: asking without one would start a bus of its own.
bool SessionBus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A variable set to nothing counts as unset. For the runtime folder, the check is that its bus
    // socket exists, not that a keyring answers on it.
    return (address != nullptr && *address != '\0') ||
           (runtime != nullptr && *runtime != '\0' && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0);
}

// Returns an empty string for every kind of absence: no user, no session bus, an error from the
// keyring or no entry. SendAs then turns to the netrc file.
std::string KeyringPassword(const CalDavAccount& account)
{
    if (account.user.empty() || !SessionBus())
        return {};
    GError* error = nullptr;
    // Name and value pairs closed by a null, which ends the argument list. The names must be those
    // of PasswordSchema, and the values those KeepPassword stores, or the entry is not found.
    gchar* found = secret_password_lookup_sync(&PasswordSchema, nullptr, &error, "servidor",
                                               OriginAndPath(account.url).first.c_str(), "usuario", account.user.c_str(),
                                               nullptr);
    if (error != nullptr)
        g_error_free(error);
    const std::string password = found ? found : "";
    // The password is copied first, because libsecret owns this memory and wants it back through
    // its own function, which also wipes it.
    if (found)
        secret_password_free(found);
    return password;
}

// Stores the password for the server's origin and user, so that one entry serves all calendars of
// that user on the server. Storing again under the same attributes replaces the earlier password.
Outcome KeepPassword(const CalDavAccount& account, const std::string& password)
{
    if (!SessionBus())
        return Outcome::Failed("no hay llavero del escritorio en esta sesión; ponga la contraseña en " + account.netrc +
                               " (modo 600)");
    const std::string origin = OriginAndPath(account.url).first;
    GError* error = nullptr;
    const gboolean kept = secret_password_store_sync(&PasswordSchema, SECRET_COLLECTION_DEFAULT,
                                                     ("Festivos: " + account.user + " en " + origin).c_str(),
                                                     password.c_str(), nullptr, &error, "servidor", origin.c_str(),
                                                     "usuario", account.user.c_str(), nullptr);
    // The message is copied before the error that owns it is freed; it is empty if the keyring
    // gave no reason.
    const std::string why = error ? error->message : "";
    if (error != nullptr)
        g_error_free(error);
    return kept ? Outcome::Done() : Outcome::Failed("el llavero del escritorio no guardó la contraseña: " + why);
}

// The functions are matched to CalDavClient's members by position, so their order here must follow
// the declaration there.
const CalDavClient Client{Members, Get, Put, Remove, Changes, Fetch, Locate, KeyringPassword, KeepPassword, ReadTask};

}  // namespace

// The module's entry point. CalDavModule looks it up by its name written as a string, so a new
// name has to be changed there as well. The static makes libcurl's global setup run once, before
// any request; if it fails, the caller gets null and no functions to call.
const CalDavClient* ostaril_caldav_client()
{
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    return started == CURLE_OK ? &Client : nullptr;
}
