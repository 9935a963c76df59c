#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

// An SVG text read by libxml2: whether it is well-formed XML, whether it is
// valid against the SVG 1.1 DTD, and its elements found by XPath (prefix
// "svg" for the SVG namespace, "xlink" for XLink).
class TSvgDocument {
public:
    explicit TSvgDocument(std::string_view Text);
    ~TSvgDocument();
    TSvgDocument(const TSvgDocument&) = delete;
    TSvgDocument& operator=(const TSvgDocument&) = delete;

    bool WellFormed() const { return Document_ != nullptr; }
    // The parser's messages when the text is not well-formed.
    const std::string& ParseErrors() const { return ParseErrors_; }
    // The validator's messages; empty when the document is valid.
    std::string DtdErrors() const;

    class TElement {
    public:
        explicit TElement(_xmlNode* Node) : Node_(Node) {}
        // The attribute's value, "<none>" when it has none. "xlink:href"
        // names the XLink attribute.
        std::string Attribute(std::string_view Name) const;
        // Every attribute as name and value, the XLink ones with their prefix.
        std::vector<std::pair<std::string, std::string>> Attributes() const;
        // The text inside, in UTF-8.
        std::string Text() const;
        std::string Name() const;

    private:
        _xmlNode* Node_;
    };

    std::vector<TElement> Select(const std::string& XPath) const;
    // The one element with this id; fails the test when there is not one.
    TElement ById(const std::string& Id) const;
    bool HasId(const std::string& Id) const { return !Select("//*[@id='" + Id + "']").empty(); }

private:
    _xmlDoc* Document_ = nullptr;
    std::string ParseErrors_;
};
