// tests/database/multimedia/obj_rec_blob_lines_test.cpp: BLOB lines as other programs write them,
// read by the loader: wrapped with CONC lines, or with lines of other tags beneath.
#include "common/blob_encoding.h"
#include "database/multimedia/obj_rec.h"
#include "tests/database/gedcom/gedcom_test_support.h"

namespace {

using ObjRecBlobLinesTest = gedcom_test::CGedcomTest;

TEST_F(ObjRecBlobLinesTest, ConcLinesAddTheirTextAndOtherLinesAreReported)
{
    std::string picture = "\x89PNG\r\n\x1a\n";
    while (picture.size() < 100)
        picture += char(picture.size() * 7);
    const std::string text = EncodeBlob(picture);
    // The first record's lines wrapped every 40 characters with CONC; the second's text is no
    // BLOB text, kept as read.
    const std::string in =
        File("in.ged",
             gedcom_test::CrLf({"0 HEAD", "1 CHAR UTF-8", "0 @O1@ OBJE", "1 FORM png", "1 BLOB",
                                "2 CONT " + text.substr(0, 40), "2 CONC " + text.substr(40, 40),
                                "2 _WRAP 40", "2 CONC " + text.substr(80), "0 @O2@ OBJE",
                                "1 FORM png", "1 BLOB", "2 CONT abc#", "2 CONC def", "0 TRLR"}));
    ASSERT_TRUE(Load(in));
    const auto* record =
        dynamic_cast<const CObjRec*>(GetRecordTypeRoot(RECORD_LIST_OBJE)->GetFirstChild());
    ASSERT_TRUE(record && !record->GetWorkingFile().empty());
    EXPECT_EQ(test_support::ReadFile(record->GetWorkingFile()), picture + "\xFF\xFF");
    EXPECT_NE(Report().find("l.8 - Skipped extension to gedcom    : \"2  _WRAP 40\""),
              std::string::npos)
        << Report();

    const std::string saved = Save(PathOf("saved.ged"));
    EXPECT_NE(saved.find("2 CONT abc#def\r\n"), std::string::npos) << saved;
    ASSERT_TRUE(Load(PathOf("saved.ged")));
    record = dynamic_cast<const CObjRec*>(GetRecordTypeRoot(RECORD_LIST_OBJE)->GetFirstChild());
    ASSERT_TRUE(record && !record->GetWorkingFile().empty());
    EXPECT_EQ(test_support::ReadFile(record->GetWorkingFile()), picture + "\xFF\xFF");
    EXPECT_EQ(Save(PathOf("saved.ged")), saved);
}

TEST_F(ObjRecBlobLinesTest, WhatAContinuationRecordHoldsBesidesItsDataIsReported)
{
    // GEDCOM 5.5 asks every multimedia record for its format, so a chain's continuation repeats
    // it; its title has no place once the record is joined to the first.
    const std::string text = EncodeBlob("a picture in two parts");
    ASSERT_TRUE(Load(File(
        "chain.ged", gedcom_test::CrLf({"0 HEAD", "1 CHAR UTF-8", "0 @O1@ OBJE", "1 FORM bmp",
                                        "1 BLOB", "2 CONT " + text.substr(0, 12), "1 OBJE @O2@",
                                        "0 @O2@ OBJE", "1 FORM bmp", "1 TITL Second part", "1 BLOB",
                                        "2 CONT " + text.substr(12), "0 TRLR"}))));
    const auto* record =
        dynamic_cast<const CObjRec*>(GetRecordTypeRoot(RECORD_LIST_OBJE)->GetFirstChild());
    ASSERT_TRUE(record && !record->GetWorkingFile().empty());
    EXPECT_EQ(test_support::ReadFile(record->GetWorkingFile()), "a picture in two parts\xFF\xFF");
    EXPECT_NE(Report().find("* Multimedia record @O2@ continues embedded data; its other lines "
                            "are left out: TITL.\r\n"),
              std::string::npos)
        << Report();
}

} // namespace
