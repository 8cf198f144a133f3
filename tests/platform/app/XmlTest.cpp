/*
 * Checks that ParseXml fills a pugixml document from good text, and that bad text yields false, an
 * empty document and an error with the offset.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Xml.h"

namespace ih {
namespace {

TEST(XmlTest, ParsesWellFormedDocuments) {
  pugi::xml_document document;
  std::string error;
  ASSERT_TRUE(
      ParseXml("<?xml version=\"1.0\"?><Ads><IDs MainMenu=\"FIRST,SECOND\"/></Ads>", document, &error));
  EXPECT_EQ(error, "");
  EXPECT_STREQ(document.document_element().child("IDs").attribute("MainMenu").value(), "FIRST,SECOND");
}

TEST(XmlTest, MalformedTextLeavesAnEmptyDocumentAndSaysWhere) {
  // Empty text counts as malformed too; the last two leave an element and an attribute value
  // unclosed.
  for (const char* text : {"", "not xml at all", "<Ads><IDs a=\"1\"></Ads>", "<Ads><IDs a=\"1/></Ads>"}) {
    pugi::xml_document document;
    std::string error;
    EXPECT_FALSE(ParseXml(text, document, &error)) << text;
    EXPECT_FALSE(document.first_child()) << text;
    EXPECT_NE(error.find("at offset"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace ih
