/*
 * Runs an expat parser over one document in memory and passes its events to the delegator. Each
 * parse creates its own expat parser and a ParseState, which the callbacks reach through the user
 * pointer. Without a delegator the document is still checked. Malformed text and too deep nesting
 * end in the same failure branch, which records the reason and the line.
 */
#include "engine/io/SAXParser.h"

#include <expat.h>

#include <climits>

#include "engine/io/FileUtils.h"

namespace engine {
namespace {

// Lives for one parse call. The delegator is taken at the start, so one set from inside a callback
// serves the next parse.
struct ParseState {
    SAXParser* parser;
    SAXDelegator* delegator;
    XML_Parser xml;
    int depth = 0;
    bool tooDeep = false;
};

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** atts) {
    auto* st = static_cast<ParseState*>(user);
    // With the limit at 1024, an element at level 1024 is still reported; one at level 1025 stops
    // the parser for good.
    if (++st->depth > SAXParser::kMaxDepth) {
        st->tooDeep = true;
        XML_StopParser(st->xml, XML_FALSE);
        return;
    }
    if (st->delegator) st->delegator->startElement(st->parser, name, atts);
}

void XMLCALL onEnd(void* user, const XML_Char* name) {
    auto* st = static_cast<ParseState*>(user);
    --st->depth;
    if (st->delegator) st->delegator->endElement(st->parser, name);
}

void XMLCALL onText(void* user, const XML_Char* s, int len) {
    auto* st = static_cast<ParseState*>(user);
    if (st->delegator && len > 0) st->delegator->textHandler(st->parser, s, len);
}

}  // namespace

bool SAXParser::init(const char* encoding) {
    _encoding = encoding ? encoding : "";
    return true;
}

bool SAXParser::parse(const char* xmlData, size_t dataLength) {
    _error.clear();
    _errorLine = 0;
    if (!xmlData && dataLength > 0) {
        _error = "no data";
        return false;
    }
    XML_Parser xml = XML_ParserCreate(_encoding.empty() ? nullptr : _encoding.c_str());
    if (!xml) {
        _error = "out of memory";
        return false;
    }
    ParseState st{this, _delegator, xml};
    XML_SetUserData(xml, &st);
    XML_SetElementHandler(xml, onStart, onEnd);
    XML_SetCharacterDataHandler(xml, onText);
    // External entities and DTDs are never fetched.
    XML_SetParamEntityParsing(xml, XML_PARAM_ENTITY_PARSING_NEVER);

    bool ok = true;
    const char* p = xmlData ? xmlData : "";
    size_t left = dataLength;
    // XML_Parse takes its length as an int, so very long input goes in pieces and only the last is
    // marked final. The body runs once even for zero bytes, which lets expat report an empty
    // document as an error.
    do {
        int chunk = left > static_cast<size_t>(INT_MAX / 2) ? INT_MAX / 2 : static_cast<int>(left);
        left -= static_cast<size_t>(chunk);
        if (XML_Parse(xml, p, chunk, left == 0 ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            ok = false;
            break;
        }
        p += chunk;
    } while (left > 0);

    if (!ok) {
        // Both the error code and the line come from the expat parser, so they must be read before
        // it is freed.
        _error = st.tooDeep ? "elements nested too deeply" : XML_ErrorString(XML_GetErrorCode(xml));
        _errorLine = static_cast<long>(XML_GetCurrentLineNumber(xml));
    }
    XML_ParserFree(xml);
    return ok;
}

bool SAXParser::parseFile(const std::string& filename) {
    std::string text = FileUtils::getInstance()->getStringFromFile(filename);
    // An empty file cannot be told from a missing one here and is reported the same way.
    if (text.empty()) {
        _error = "cannot read " + filename;
        _errorLine = 0;
        return false;
    }
    return parse(text.data(), text.size());
}

}  // namespace engine
