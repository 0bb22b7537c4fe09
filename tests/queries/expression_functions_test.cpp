// tests/queries/expression_functions_test.cpp: every built-in function evaluated on a small
// family, the relationship functions through a pool that says what it was asked, and sorting.
#include "database/nodes/change_hint.h"
#include "queries/expression.h"

#include "queries/relationship_pool.h"

#include "tests/queries/expression_test_family.h"

#include <vector>

namespace {

using ExpressionFunctionsTest = CExpressionFamilyTest;

// One row of a value table: the expression text, the name Rec resolves to the record it is
// evaluated on, and the exact text expected, where an empty string means the function gives no
// value.
struct ValueCase {
    const char* text;
    const char* record;
    const char* value;
};

TEST_F(ExpressionFunctionsTest, EachFunctionGivesItsValue)
{
    // Fixed stamps make LastUpdated predictable: O1 must print as "12/6/2026 09:05", while N1's
    // default COleDateTime is expected to give no value at all rather than a date.
    Rec("O1")->SetChangeStamp(COleDateTime(2026, 12, 6, 9, 5, 0));
    Rec("N1")->SetChangeStamp(COleDateTime()); // never changed
    // The ages follow from one set of dates: John lived 1900-1950, so his AgeAt at his death is
    // 50; Peter's AgeAt at his father's death is 25, which agrees with John being 25 at Peter's
    // birth; Mary, born 1902, is 48 at her husband's death. AhnentafelNumber counts Tom's father's
    // father as 4 (2 times 2) only when the third argument is 1.
    const ValueCase cases[] = {
        {"=LifeDates()", "John", "1900-1950"},
        {"=LifeDates()", "Anne", ""},
        {"=LifeDates2()", "Anne", " - "},
        {"=LifeDates()", "N1", ""},
        {"=AgeAt(,%INDI.DEAT.DATE%)", "John", "50"},
        {"=AgeAt(,%INDI.DEAT.DATE%)", "Mary", ""},
        {"=AgeAt(,%INDI.DEAT.DATE%)", "F1", ""}, // a path of another record type
        {"=AgeAt(,%INDI.~FATH>DEAT.DATE%)", "Peter", "25"},
        {"=AgeAt(,%INDI.~FATH>DEAT.DATE%)", "Anne", ""},
        {"=AgeAt(%INDI.~FATH>%,%INDI.BIRT.DATE%)", "Peter", "25"},
        {"=RecordId()", "Tom", "6"},
        {"=RecordId()", "F2", "2"},
        {"=ChildCount()", "F1", "2"},
        {"=ChildCount()", "John", "2"},
        {"=ChildCount()", "Tom", "0"},
        {"=ChildCount()", "N1", ""},
        {"=LinksTo()", "F1", "4"},
        {"=LinksTo()", "N1", "0"},
        {"=LinksTo(%INDI.~FATH>%)", "Tom", "2"},
        {"=LinksFrom(,%INDI.FAMS>%)", "John", "1"},
        {"=LinksFrom(%INDI.FAMS>%,)", "John", "1"},
        {"=LinksFrom(%INDI.FAMC>%,)", "John", "0"}, // no parent family: no record
        // A path that ends at a link stands for the linked person.
        {"=LinksFrom(%FAM.HUSB%,)", "F1", "1"},
        {"=LifeDates(%FAM.HUSB%)", "F1", "1900-1950"},
        {"=AgeAt(%FAM.WIFE%,%FAM.HUSB>DEAT.DATE%)", "F1", "48"},
        {"=SourceLinks(,)", "F1", "0"},
        {"=RelationPool()", "Tom", "1"},
        {"=RelationPool()", "N1", ""},
        {"=AhnentafelNumber(,%INDI.~FATH>~FATH>%,1)", "Tom", "4"},
        {"=AhnentafelNumber(,%INDI.~FATH>~FATH>%,2)", "Tom", ""},
        {"=AhnentafelNumber(,%INDI.~FATH>~FATH>%,0)", "Tom", ""},
        {"=LastUpdated()", "O1", "12/6/2026 09:05"},
        {"=LastUpdated()", "N1", ""},
        {"=IsEmbedded()", "O1", ""},
        {"=IsEmbedded()", "O2", "Y"},
        {"=IsEmbedded()", "John", ""},
        {"=MediaType()", "John", ""},
        {"=Name()", "N1", ""},
        {"=Name()", "", ""},
    };
    // Streaming the text and record name into each expectation makes a failing row identify
    // itself, since all rows share one loop.
    for (const ValueCase& row : cases)
        EXPECT_EQ(Value(row.text, row.record), row.value) << row.text << " on " << row.record;
}

TEST_F(ExpressionFunctionsTest, AgeAtADateThatCannotBeReadHasNoValue)
{
    // Mary was born in 1902; a death date kept only as text gives no age, never a negative one.
    CDataNode* death = Rec("Mary")->CreateChildByTag("DEAT");
    // Each text is stored in turn as the same DEAT DATE field; none of them reads as a date, so no
    // age is given, whatever its year-like parts are.
    for (const char* date : {"8 MAR 1137/1138", "(after the war)", "sometime"}) {
        SetField(death, "DATE", date);
        EXPECT_EQ(Value("=AgeAt(,%INDI.DEAT.DATE%)", "Mary"), "") << date;
    }
    // A qualified date is still read: "ABT 1970" counts as 1970, and 1970 - 1902 gives 68.
    SetField(death, "DATE", "ABT 1970");
    EXPECT_EQ(Value("=AgeAt(,%INDI.DEAT.DATE%)", "Mary"), "68");
}

TEST_F(ExpressionFunctionsTest, NameAndMediaTypeShowTheRecordsOwnTexts)
{
    std::string name;
    Rec("Tom")->GetText(name, 0);
    // Checking that the name is not empty keeps the equality below from passing on two empty
    // strings.
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(Value("=Name()", "Tom"), name);
    EXPECT_EQ(Value("=Name(%INDI.~FATH>%)", "Tom"), Value("=Name()", "Peter"));
    // F2's husband and Tom's father resolve to the same record, so the name through either path
    // must match Peter's own.
    EXPECT_EQ(Value("=Name(%FAM.HUSB%)", "F2"), Value("=Name()", "Peter"));
    EXPECT_NE(Value("=MediaType()", "O2"), "");
}

TEST_F(ExpressionFunctionsTest, AhnentafelNumbersSeenFromABoundRoot)
{
    CExpression expression;
    // The first argument is a named parameter, not a record, so the root is supplied afterwards
    // through SetParameterValue at index 0.
    ASSERT_TRUE(expression.Parse(R"(=AhnentafelNumber(["Root"],,1))"));
    CTypedValue root;
    root.SetRecord(Rec("Tom"));
    ASSERT_TRUE(expression.SetParameterValue(0, root));
    // Numbers follow the Ahnentafel rule seen from Tom (father 2n, mother 2n+1): Peter 2, Sue 3,
    // John 2×2 = 4, Mary 2×2+1 = 5; Anne is not an ancestor of Tom and gets no number.
    const std::pair<const char*, const char*> expected[] = {
        {"Tom", "1"}, {"Peter", "2"}, {"Sue", "3"}, {"John", "4"}, {"Mary", "5"}, {"Anne", ""},
    };
    for (const auto& [person, number] : expected) {
        std::string text;
        expression.EvaluateToText(text, Rec(person));
        EXPECT_EQ(text, number) << person;
    }
}

/// The value of an expression with its first argument bound to root, for a record.
std::string FromRoot(std::string_view text, CRecordNode* root, CRecordNode* record)
{
    CExpression expression;
    // A parse failure returns a marker text instead of failing outright, so the calling row
    // reports which expression did not parse.
    if (!expression.Parse(text))
        return "<parse error>";
    // Binding argument 0 to a record makes that record the root the relationship is worded from,
    // while record is the one evaluated.
    expression.SetArgRecord(0, root);
    std::string value;
    expression.EvaluateToText(value, record);
    return value;
}

TEST_F(ExpressionFunctionsTest, RelationshipsAreWordedFromTheRoot)
{
    // The relationship pool factory is installed before any Relationship or RelationCode
    // evaluation in each test that uses them.
    InstallRelationshipPoolFactory();
    // Every row is worded from John to the evaluated record. Tom is John's grandson directly and
    // also the grandson of his wife, which is the second occurrence; that route starts with a
    // spouse, so SPOUSE_START is 1, while the direct route has two generations down and no spouse.
    // Sue, a daughter-in-law, is reached ending on a spouse.
    const ValueCase cases[] = {
        {"=Relationship(,,TEXT,1)", "Mary", "wife"},
        {"=Relationship(,,TEXT,1)", "Peter", "son"},
        {"=Relationship(,,TEXT,1)", "Anne", "daughter"},
        {"=Relationship(,,TEXT,1)", "Sue", "daughter-in-law"},
        {"=Relationship(,,TEXT,1)", "Tom", "grandson"},
        {"=Relationship(,,TEXT,2)", "Tom", "wife's grandson"},
        // An occurrence below 1 asks for the second relationship.
        {"=Relationship(,,TEXT,0)", "Tom", "wife's grandson"},
        {"=RelationCode(,,SPOUSE_START,0)", "Tom", "1"},
        {"=Relationship(,,CODE,1)", "Tom",
         "Gens. Up=0, Gens. Down=2, Half=0, Spouse Start=0, Spouse End=0"},
        {"=RelationCode(,,GENERATION,1)", "Tom", "2"},
        {"=RelationCode(,,GENS_DOWN,1)", "Tom", "2"},
        {"=RelationCode(,,SPOUSE_END,1)", "Sue", "1"},
        {"=Relationship(,,TEXT,1)", "N1", ""},
    };
    for (const ValueCase& row : cases)
        EXPECT_EQ(FromRoot(row.text, Rec("John"), Rec(row.record)), row.value)
            << row.text << " " << row.record;
}

TEST_F(ExpressionFunctionsTest, RelationshipOfTheEvaluatedPersonIsAskedTheOtherWayRound)
{
    InstallRelationshipPoolFactory();
    // With a path in the first argument, that person (Tom's father) is the root and Tom is worded
    // from it, giving "son"; with the path in the second argument the roles swap, giving "father",
    // and a grandfather is two generations up, so -2. John has no recorded father, so there is no
    // root and no value.
    const ValueCase cases[] = {
        {"=Relationship(%INDI.~FATH>%,,TEXT,1)", "Tom", "son"},
        {"=Relationship(,%INDI.~FATH>%,TEXT,1)", "Tom", "father"},
        {"=RelationCode(,%INDI.~FATH>~FATH>%,GENERATION,1)", "Tom", "-2"},
        {"=Relationship(%INDI.~FATH>%,,TEXT,1)", "John", ""},
        {"=Relationship(%FAM.HUSB%,%FAM.WIFE%,TEXT,1)", "F1", "wife"},
    };
    for (const ValueCase& row : cases)
        EXPECT_EQ(Value(row.text, row.record), row.value) << row.text << " on " << row.record;

    CExpression expression;
    ASSERT_TRUE(expression.Parse("=Relationship(,,TEXT,1)"));
    // Only the second argument is bound here; the answer is worded the other way round, and
    // GetHeldRoot reports that bound record.
    expression.SetArgRecord(1, Rec("John"));
    std::string text;
    expression.EvaluateToText(text, Rec("Tom"));
    EXPECT_EQ(text, "grandfather");
    EXPECT_EQ(expression.GetHeldRoot(), Rec("John"));
}

TEST_F(ExpressionFunctionsTest, RelationshipRootIsHeldUntilRecordsGo)
{
    InstallRelationshipPoolFactory();
    CExpression expression;
    ASSERT_TRUE(expression.Parse(R"(=Relationship(["Root"],,TEXT,1))"));
    std::string text;
    expression.EvaluateToText(text, Rec("Tom"));
    EXPECT_EQ(text, ""); // an unset parameter stands for no one
    CTypedValue root;
    root.SetRecord(Rec("John"));
    ASSERT_TRUE(expression.SetParameterValue(0, root));
    int index = -1;
    // GetRelationshipRoot reports the record and, through index, the argument position it came
    // from, here the named parameter at 0.
    EXPECT_EQ(expression.GetRelationshipRoot(index, false), Rec("John"));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(expression.GetHeldRoot(), Rec("John"));
    expression.EvaluateToText(text, Rec("Tom"));
    EXPECT_EQ(text, "grandson");
    {
        // The copy lives in an inner scope so it is destroyed before the cache checks below, and
        // it must hold the same root as the original.
        const CExpression copy(expression);
        EXPECT_EQ(copy.GetHeldRoot(), Rec("John"));
    }
    // AddRefRecordCache succeeding shows John is still in the record cache while the expression
    // holds him; the Release keeps the count balanced.
    EXPECT_TRUE(AddRefRecordCache(Rec("John")));
    ReleaseRecordCache(Rec("John"));
    // After a data-set-clearing notice the expression drops its root, and John can no longer be
    // added to the cache.
    expression.OnRecordsDeleted(kHintDataSetClearing);
    EXPECT_EQ(expression.GetHeldRoot(), nullptr);
    EXPECT_FALSE(AddRefRecordCache(Rec("John")));
}

TEST_F(ExpressionFunctionsTest, RecordsWithoutAValueSortFirst)
{
    Rec("O1")->SetChangeStamp(COleDateTime(2026, 12, 6, 9, 5, 0));
    Rec("N1")->SetChangeStamp(COleDateTime()); // never changed
    Rec("O2")->SetChangeStamp(COleDateTime(2025, 1, 1, 0, 0, 0));
    // One comparison row: the expression, the names of the two records compared, and the expected
    // sign of CompareRecords(a, b).
    struct CompareCase {
        const char* text;
        const char* a;
        const char* b;
        int order;
    };
    // Records that give no value sort before any that give one: N1 has no change stamp or
    // children, and F1 is a family, so AgeAt of an individual's death gives it nothing. Two
    // records without values compare equal. O1 (2026) after O2 (2025) gives 1.
    const CompareCase cases[] = {
        {"=LastUpdated()", "N1", "O1", -1},  {"=LastUpdated()", "O1", "O2", 1},
        {"=LastUpdated()", "N1", "N1", 0},   {"=ChildCount()", "N1", "Tom", -1},
        {"=ChildCount()", "F1", "F2", 1},    {"=RecordId()", "Mary", "Sue", -1},
        {"=LifeDates()", "N1", "John", -1},  {"=LifeDates()", "John", "N1", 1},
        {"=LifeDates()", "Mary", "John", 1}, {"=LifeDates()", "N1", "F1", 0},
        {"=Name()", "Tom", "Tom", 0},        {"=AgeAt(,%INDI.DEAT.DATE%)", "F1", "John", -1},
    };
    for (const CompareCase& row : cases) {
        CExpression expression;
        ASSERT_TRUE(expression.Parse(row.text));
        EXPECT_EQ(expression.CompareRecords(Rec(row.a), Rec(row.b)), row.order)
            << row.text << " " << row.a << " " << row.b;
    }
}

} // namespace
