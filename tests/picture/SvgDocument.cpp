#include "SvgDocument.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstdarg>
#include <cstdio>

namespace {

const xmlChar* Chars(const char* Text)
{
    return reinterpret_cast<const xmlChar*>(Text);
}

std::string String(const xmlChar* Text)
{
    return Text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(Text));
}

void CollectStructured(void* Errors, xmlErrorPtr Error)
{
    if (Error != nullptr && Error->message != nullptr)
        *static_cast<std::string*>(Errors) += "line " + std::to_string(Error->line) + ": " + Error->message;
}

void CollectFormatted(void* Errors, const char* Format, ...)
{
    char Buffer[1024];
    va_list Arguments;
    va_start(Arguments, Format);
    std::vsnprintf(Buffer, sizeof Buffer, Format, Arguments);
    va_end(Arguments);
    *static_cast<std::string*>(Errors) += Buffer;
}

// The SVG 1.1 DTD with its modules, read once from the path CMake found.
xmlDtdPtr SvgDtd()
{
    static const xmlDtdPtr Dtd = xmlParseDTD(nullptr, Chars(SVG11_DTD));
    return Dtd;
}

} // namespace

TSvgDocument::TSvgDocument(std::string_view Text)
{
    xmlSetStructuredErrorFunc(&ParseErrors_, CollectStructured);
    // No network and no entities from outside: the picture must stand alone.
    Document_ =
        xmlReadMemory(Text.data(), static_cast<int>(Text.size()), "picture.svg", nullptr, XML_PARSE_NONET);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
}

TSvgDocument::~TSvgDocument()
{
    if (Document_ != nullptr) xmlFreeDoc(Document_);
}

std::string TSvgDocument::DtdErrors() const
{
    if (Document_ == nullptr) return "not well-formed: " + ParseErrors_;
    const xmlDtdPtr Dtd = SvgDtd();
    if (Dtd == nullptr) return std::string("cannot read the DTD ") + SVG11_DTD;
    std::string Errors;
    const xmlValidCtxtPtr Context = xmlNewValidCtxt();
    Context->userData = &Errors;
    Context->error = CollectFormatted;
    Context->warning = CollectFormatted;
    xmlSetStructuredErrorFunc(&Errors, CollectStructured);
    const int Valid = xmlValidateDtd(Context, Document_, Dtd);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlFreeValidCtxt(Context);
    if (Valid != 1 && Errors.empty()) Errors = "invalid";
    return Valid == 1 ? std::string() : Errors;
}

std::vector<TSvgDocument::TElement> TSvgDocument::Select(const std::string& XPath) const
{
    std::vector<TElement> Elements;
    if (Document_ == nullptr) return Elements;
    const xmlXPathContextPtr Context = xmlXPathNewContext(Document_);
    xmlXPathRegisterNs(Context, Chars("svg"), Chars("http://www.w3.org/2000/svg"));
    xmlXPathRegisterNs(Context, Chars("xlink"), Chars("http://www.w3.org/1999/xlink"));
    const xmlXPathObjectPtr Result = xmlXPathEvalExpression(Chars(XPath.c_str()), Context);
    if (Result != nullptr && Result->nodesetval != nullptr) {
        for (int Index = 0; Index < Result->nodesetval->nodeNr; ++Index)
            Elements.emplace_back(Result->nodesetval->nodeTab[Index]);
    }
    if (Result == nullptr) ADD_FAILURE() << "bad XPath " << XPath;
    xmlXPathFreeObject(Result);
    xmlXPathFreeContext(Context);
    return Elements;
}

TSvgDocument::TElement TSvgDocument::ById(const std::string& Id) const
{
    const std::vector<TElement> Found = Select("//*[@id='" + Id + "']");
    if (Found.size() != 1) {
        ADD_FAILURE() << Found.size() << " elements with the id " << Id;
        return TElement(nullptr);
    }
    return Found.front();
}

std::string TSvgDocument::TElement::Attribute(std::string_view Name) const
{
    if (Node_ == nullptr) return "<none>";
    xmlChar* Value = nullptr;
    if (Name.starts_with("xlink:"))
        Value = xmlGetNsProp(Node_, Chars(std::string(Name.substr(6)).c_str()),
                             Chars("http://www.w3.org/1999/xlink"));
    else
        Value = xmlGetNoNsProp(Node_, Chars(std::string(Name).c_str()));
    if (Value == nullptr) return "<none>";
    std::string Result = String(Value);
    xmlFree(Value);
    return Result;
}

std::vector<std::pair<std::string, std::string>> TSvgDocument::TElement::Attributes() const
{
    std::vector<std::pair<std::string, std::string>> Result;
    if (Node_ == nullptr) return Result;
    for (xmlAttrPtr Property = Node_->properties; Property != nullptr; Property = Property->next) {
        std::string Name = String(Property->name);
        if (Property->ns != nullptr && Property->ns->prefix != nullptr)
            Name = String(Property->ns->prefix) + ":" + Name;
        xmlChar* Value = xmlNodeListGetString(Node_->doc, Property->children, 1);
        Result.emplace_back(Name, String(Value));
        xmlFree(Value);
    }
    return Result;
}

std::string TSvgDocument::TElement::Text() const
{
    if (Node_ == nullptr) return "<none>";
    xmlChar* Content = xmlNodeGetContent(Node_);
    std::string Result = String(Content);
    xmlFree(Content);
    return Result;
}

std::string TSvgDocument::TElement::Name() const
{
    return Node_ == nullptr ? "<none>" : String(Node_->name);
}
