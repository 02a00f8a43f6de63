/*
 * Runs prepared statements against an in-memory SQLite database, with one cache per test supplying
 * them. Most uses are short-lived temporaries that take the cache and a fixed SQL text, so the
 * same text comes round again and again. The tests check that a later use sees its own bindings,
 * that overlapping uses stay apart, and that a failed run does not spoil the next.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/core/errors.h"
#include "server/SqlStatement.h"

namespace Dunmere::Backend {
namespace sql_statement_test {

constexpr const char* kInsert = "INSERT INTO names (id, name) VALUES (?, ?)";
constexpr const char* kFind = "SELECT name FROM names WHERE id >= ? ORDER BY id";

class CachedStatements : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE names (id INTEGER PRIMARY KEY, name TEXT NOT NULL)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
  }
  void TearDown() override {
    // The cache has to let go of its statements first: sqlite3_close answers SQLITE_BUSY while a
    // prepared statement is unfinalised.
    cache.Clear();
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK) << "a statement was left unfinalised";
  }

  void Insert(std::int64_t id, const std::string& name) {
    SqlStatement(db, cache, kInsert).Bind(id).Bind(name).Run();
  }
  // The first name at or after `id`, leaving the statement with more rows pending.
  std::string FirstFrom(std::int64_t id) {
    SqlStatement q(db, cache, kFind);
    q.Bind(id);
    return q.Step() ? q.Text(0) : std::string();
  }

  sqlite3* db = nullptr;
  SqlStatementCache cache;
};

TEST_F(CachedStatements, AReusedStatementStartsFromItsNewValues) {
  Insert(1, "ash");
  Insert(2, "birch");
  Insert(3, "cedar");
  EXPECT_EQ(FirstFrom(1), "ash");
  // The same prepared statement, given back mid-rows with its old value bound.
  EXPECT_EQ(FirstFrom(3), "cedar");
  EXPECT_EQ(FirstFrom(2), "birch");
  // And it reads what was committed since.
  EXPECT_EQ(sqlite3_exec(db, "DELETE FROM names WHERE id = 1", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(FirstFrom(1), "birch");
}

TEST_F(CachedStatements, OneTextInUseTwiceAtOnceGetsTwoStatements) {
  Insert(1, "ash");
  Insert(2, "birch");
  SqlStatement outer(db, cache, kFind);
  outer.Bind(std::int64_t(1));
  ASSERT_TRUE(outer.Step());
  // This runs the same text while outer stands on row 1. Sharing one statement would rebind and
  // move outer, and the two checks of its rows below would fail.
  EXPECT_EQ(FirstFrom(2), "birch");
  EXPECT_EQ(outer.Text(0), "ash");
  ASSERT_TRUE(outer.Step());
  EXPECT_EQ(outer.Text(0), "birch");
}

TEST_F(CachedStatements, AStatementThatFailedRunsAgain) {
  Insert(1, "ash");
  // Id 1 is already the primary key of "ash", so the insert breaks the constraint during Run.
  EXPECT_THROW(Insert(1, "again"), engine::IOException);
  Insert(2, "birch");
  EXPECT_EQ(FirstFrom(2), "birch");
}

}  // namespace sql_statement_test
}  // namespace Dunmere::Backend
