// tests/app/program_services_test.cpp: the services go in in the order they were added and come
// out in reverse order, once, and only after they went in; when one fails to go in, those begun
// come out.
#include "app/program_services.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(ProgramServicesTest, RemovesInReverseOrderOnceAndOnlyAfterInstalling)
{
    std::vector<std::string> steps;
    CProgramServices services;
    for (const std::string name : {"a", "b", "c"})
        services.Add([&steps, name] { steps.push_back("+" + name); },
                     [&steps, name] { steps.push_back("-" + name); },
                     [] { return std::vector<bool>{}; });
    services.Remove();
    services.Install();
    services.Remove();
    services.Remove();
    EXPECT_THAT(steps, testing::ElementsAre("+a", "+b", "+c", "-c", "-b", "-a"));

    steps.clear();
    services.Add([] { throw std::runtime_error("no"); }, [&steps] { steps.push_back("-d"); },
                 [] { return std::vector<bool>{}; });
    services.Add([&steps] { steps.push_back("+e"); }, [&steps] { steps.push_back("-e"); },
                 [] { return std::vector<bool>{}; });
    EXPECT_THROW(services.Install(), std::runtime_error);
    services.Remove();
    EXPECT_THAT(steps, testing::ElementsAre("+a", "+b", "+c", "-d", "-c", "-b", "-a"));
}

} // namespace
