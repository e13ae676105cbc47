/*
 * Checks DataSourceHub as an ordered registry of data sources, and the link between a source and
 * its model. Scripted and KeyValue each build a source, load it and add it to the shared hub, so
 * the tests start from loaded sources. ScriptedSource counts its saves and deletes and fails on
 * demand, which shows which sources a hub-wide call reached. KeyValueDataSource serves the lookups
 * that depend on the model type. The last test drops the owners of a source to show that its model
 * does not keep it alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/periphery/serialization/StandardJsonSerializer.h"
#include "framework/periphery/storage/DataSourceHub.h"
#include "framework/periphery/storage/DataSourceHubExtensions.h"
#include "framework/periphery/storage/InMemoryKeyValueStorage.h"
#include "framework/periphery/storage/KeyValueDataSource.h"
#include "runtime/Exceptions.h"
#include "tests/framework/periphery/storage/ScriptedSource.h"
#include "tests/framework/periphery/storage/StorageModels.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Modules::Atrium::Storage;
using StorageTests::Profile;
using StorageTests::ScriptedSource;
using StorageTests::Wallet;

class DataSourceHubTest : public Testing::EngineFixture {
protected:
    std::shared_ptr<ScriptedSource> Scripted(const std::string& identifier) {
        // Loading comes before adding, so CloseAll and the model tests have a model to work on.
        auto source = std::make_shared<ScriptedSource>(identifier);
        source->Load();
        hub.Add(source);
        return source;
    }
    template <class T>
    std::shared_ptr<KeyValueDataSource<T>> KeyValue(const std::string& identifier) {
        // The identifier is passed twice, as the first two arguments. All sources made here share
        // one in-memory storage.
        auto source = std::make_shared<KeyValueDataSource<T>>(
            identifier, identifier, storage, std::make_shared<Modules::Atrium::Serialization::StandardJsonSerializer>());
        source->Load();
        hub.Add(source);
        return source;
    }

    DataSourceHub hub;
    std::shared_ptr<InMemoryKeyValueStorage> storage = std::make_shared<InMemoryKeyValueStorage>();
};

TEST_F(DataSourceHubTest, SourcesAreKeptByIdentifierInTheOrderTheyCame) {
    auto first = KeyValue<Profile>("first");
    auto second = Scripted("second");
    EXPECT_EQ(hub.Count(), 2);
    // The two sources have different classes, and the comparison is by pointer, so this checks
    // both identity and order of arrival.
    EXPECT_EQ(hub.Sources(), (std::vector<IDataSourceHub::DataSourcePtr>{first, second}));
    EXPECT_TRUE(hub.Contains("first"));
    EXPECT_TRUE(hub.Contains(IDataSourceHub::DataSourcePtr(second)));
    EXPECT_EQ(hub["second"], second);
    // GetDataSource answers null for an unknown identifier, while the index operator below throws
    // for the same one.
    EXPECT_EQ(hub.GetDataSource("third"), nullptr);
    try {
        hub["third"];
        FAIL() << "nothing is registered as third";
    } catch (const System::KeyNotFoundException& error) {
        EXPECT_EQ(error.Message(), "The given key 'third' was not present in the dictionary.");
    }
    try {
        // The new source has another class than the one registered as "first", yet it is refused:
        // the identifier alone decides.
        hub.Add(std::make_shared<ScriptedSource>("first"));
        FAIL() << "first is taken";
    } catch (const System::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "An item with the same key has already been added. Key: first");
    }
    EXPECT_THROW(hub.Add(nullptr), System::ArgumentNullException);

    // only this very object counts as registered
    const IDataSourceHub::DataSourcePtr lookalike = std::make_shared<ScriptedSource>("second");
    EXPECT_FALSE(hub.Contains(lookalike));
    EXPECT_FALSE(hub.Remove(lookalike));
    EXPECT_TRUE(hub.Remove(IDataSourceHub::DataSourcePtr(second)));
    // The source has just been removed through its pointer, so removal by identifier finds nothing
    // and answers false instead of throwing.
    EXPECT_FALSE(hub.Remove("second"));
    EXPECT_TRUE(hub.Remove("first"));
    KeyValue<Profile>("again");
    hub.Clear();
    EXPECT_EQ(hub.Count(), 0);
}

TEST_F(DataSourceHubTest, HubWideOperationsVisitEverySourceThenReportTheFailures) {
    auto first = Scripted("first");
    auto second = Scripted("second");
    auto third = Scripted("third");
    // The failing source sits in the middle, so a loop that stopped at the first failure would
    // never reach the third.
    second->fail = true;
    try {
        hub.SaveAll();
        FAIL() << "the second source fails";
    } catch (const System::AggregateException& error) {
        EXPECT_TRUE(error.Message().starts_with("One or more exceptions occurred in method 'SaveAll'.")) << error.Message();
        // The inner exceptions hold only the failures, not one entry for each source visited.
        ASSERT_EQ(error.InnerExceptions().size(), 1u);
        EXPECT_EQ(System::ExceptionMessage(error.InnerExceptions()[0]), "second cannot save");
    }
    EXPECT_EQ(first->saves, 1);
    EXPECT_EQ(third->saves, 1);

    first->fail = true;
    try {
        hub.DeleteAll();
        FAIL() << "two sources fail";
    } catch (const System::AggregateException& error) {
        EXPECT_TRUE(error.Message().starts_with("One or more exceptions occurred in method 'DeleteAll'."));
        // Failures are reported in the order of the sources: first, then second.
        ASSERT_EQ(error.InnerExceptions().size(), 2u);
        EXPECT_EQ(System::ExceptionMessage(error.InnerExceptions()[0]), "first cannot delete");
        EXPECT_EQ(System::ExceptionMessage(error.InnerExceptions()[1]), "second cannot delete");
    }
    EXPECT_EQ(third->deletes, 1);

    try {
        // With true, each source saves before it closes. The first and second still fail, so only
        // the third can finish.
        hub.CloseAll(true);
        FAIL() << "two saves fail";
    } catch (const System::AggregateException& error) {
        EXPECT_TRUE(error.Message().starts_with("One or more exceptions occurred in method 'CloseAll'."));
        EXPECT_EQ(error.InnerExceptions().size(), 2u);
    }
    EXPECT_TRUE(first->IsLoaded());  // a close whose save threw keeps its model
    EXPECT_FALSE(third->IsLoaded());
    // One save came from SaveAll and one from CloseAll(true).
    EXPECT_EQ(third->saves, 2);

    first->fail = second->fail = false;
    hub.CloseAll(false);
    EXPECT_FALSE(first->IsLoaded());
    // The count of 2 includes the attempt that threw: one from SaveAll and one from
    // CloseAll(true).
    EXPECT_EQ(first->saves, 2);  // a close without saving saves nothing
}

TEST_F(DataSourceHubTest, TypedLookupsAnswerNullOrTheSourceOrRefuseAnotherModel) {
    auto profile = KeyValue<Profile>("Profile");
    KeyValue<Wallet>("purse");
    EXPECT_EQ(GetDataSource<Profile>(hub), profile);
    // Without an identifier the lookup goes by the name of the model type, not by searching the
    // models: a Wallet source is registered, but as "purse".
    EXPECT_EQ(GetDataSource<Wallet>(hub), nullptr);
    EXPECT_NE(GetDataSource<Wallet>(hub, "purse"), nullptr);
    try {
        // Null is kept for an absent identifier. Here the source exists but holds a Profile, so
        // the lookup throws.
        GetDataSource<Wallet>(hub, "Profile");
        FAIL() << "Profile holds another model";
    } catch (const System::InvalidCastException& error) {
        EXPECT_EQ(error.Message(),
                  "Unable to reinterpret a data source of type "
                  "Modules.Atrium.Storage.KeyValueDataSource<StorageTests.Profile> as data source of type "
                  "StorageTests.Wallet");
    }
}

TEST_F(DataSourceHubTest, AStoredObjectOfAnotherClassIsRefusedByLoad) {
    ScriptedSource source("odd");
    // The scripted source expects a Profile. Handing it a Wallet makes the type check in Load
    // fail.
    source.stored = std::make_shared<Wallet>();
    try {
        source.Load();
        FAIL() << "a wallet is no profile";
    } catch (const System::InvalidCastException& error) {
        EXPECT_EQ(error.Message(),
                  "The type if data 'StorageTests.Wallet' doesn't match expected type of data model 'StorageTests.Profile'");
    }
    // A refused load leaves the source without a model, so it does not pass for loaded.
    EXPECT_FALSE(source.IsLoaded());
}

TEST_F(DataSourceHubTest, AModelSavesAndClosesThroughItsSourceWhileTheSourceLives) {
    auto source = Scripted("mine");
    const std::shared_ptr<Profile> model = source->TypedDataModel();
    EXPECT_TRUE(model->Save());
    EXPECT_EQ(source->saves, 1);
    model->Close();
    // Closing through the model saves first, which raises the count from 1 to 2.
    EXPECT_EQ(source->saves, 2);
    EXPECT_FALSE(source->IsLoaded());
    EXPECT_EQ(model->DataSource(), source);  // the model keeps pointing at its source

    // The hub and the local variable both own the source, so both must let go before it is
    // destroyed.
    hub.Clear();
    source.reset();
    EXPECT_EQ(model->DataSource(), nullptr);
    // Without its source the model answers false to Save, and Close simply returns.
    EXPECT_FALSE(model->Save());
    model->Close();
}

}  // namespace
