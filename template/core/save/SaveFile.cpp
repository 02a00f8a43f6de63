/*
 * Writes saved values as indented, JSON-like text and reads such text back. Unlike JSON, an object
 * here may hold a value without a name, and that is how an entry carries its typed value.
 * WriteSaveFile builds the text directly; ReadSaveFile has Parser turn the text into a tree of
 * nodes, which ReadMap then checks and copies into SaveData. A type is spelled out as number|name
 * at its first use and given by its bare number afterwards, so entries must be read in file order.
 * Malformed input raises ParseError inside and comes out as an error text.
 */
#include "template/core/save/SaveFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Corvane::SaveSystem {
namespace {

// In the order of SaveValue's alternatives, because WriteSaveFile selects by index(); another
// order would label values with the wrong type.
constexpr std::array<std::string_view, 4> kKindTypes = {kBoolType, kInt32Type, kFloat32Type, kFloat64Type};

// --- writing ---------------------------------------------------------------------------------

void AppendString(std::string& out, std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  out += '"';
  for (const char ch : text) {
    // Unsigned, so bytes from 0x80 up do not compare as less than 0x20; they are copied as they
    // are and UTF-8 text stays intact.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          // Control characters without a short escape: 0x1B gives the digits 001b, its high half
          // first.
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

template <class V>
void AppendNumber(std::string& out, V value) {
  char buffer[64];
  // For float and double this gives the shortest text that reads back as the same value, whatever
  // the locale: 0.1f becomes 0.1. The buffer is longer than any such text, so the error code is
  // not looked at.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendValue(std::string& out, const SaveValue& value) {
  std::visit(
      [&out](auto v) {
        // The lambda receives the exact stored type, so a float is not widened to double before it
        // is formatted. bool needs its own branch because to_chars does not accept it.
        if constexpr (std::is_same_v<decltype(v), bool>) out += v ? "true" : "false";
        else AppendNumber(out, v);
      },
      value);
}

std::string Indent(int level) { return std::string(static_cast<std::size_t>(level) * 4, ' '); }

// --- reading: the dialect as a tree ------------------------------------------------------------

struct Node {
  enum class Kind { Object, Array, String, Number, True, False, Null };
  Kind kind = Kind::Null;
  std::string text;  // a string's value or a number's literal
  // An object's members in file order (names[i] is absent for an unnamed value), or an
  // array's items (no names).
  std::vector<std::optional<std::string>> names;
  std::vector<Node> items;
};

class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Deep enough for the file's four levels and any hand edit; bounded so no text exhausts the stack.
constexpr int kMaxDepth = 32;

// A recursive-descent parser over text it only views, so the text must outlive it; the nodes own
// copies of what they need. pos_ only moves forward, and a method that succeeds leaves it just
// past what it read.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Node Document() {
    Node root = Value(0);
    SkipSpace();
    // Blanks after the root value are fine, but a second value is an error.
    if (pos_ != text_.size()) Fail("unexpected text after the end");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw ParseError(what + " at offset " + std::to_string(pos_));
  }

  void SkipSpace() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t')) {
      ++pos_;
    }
  }

  // Skips blanks but does not consume c; the caller steps over it.
  bool Peek(char c) {
    SkipSpace();
    return pos_ < text_.size() && text_[pos_] == c;
  }

  void Expect(char c) {
    if (!Peek(c)) Fail(std::string("expected '") + c + "'");
    ++pos_;
  }

  Node Value(int depth) {
    // The root has depth 0 and each container adds 1, so depth 32 is still read and 33 fails.
    if (depth > kMaxDepth) Fail("nested too deeply");
    SkipSpace();
    if (pos_ >= text_.size()) Fail("unexpected end");
    const char c = text_[pos_];
    if (c == '{') return Object(depth);
    if (c == '[') return Array(depth);
    Node node;
    if (c == '"') {
      node.kind = Node::Kind::String;
      node.text = String();
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      node.kind = Node::Kind::Number;
      // Kept as text, since the type to convert to is known only once ReadEntryValue has resolved
      // "$type".
      node.text = Number();
    } else if (Word("true")) {
      node.kind = Node::Kind::True;
    } else if (Word("false")) {
      node.kind = Node::Kind::False;
    } else if (Word("null")) {
      node.kind = Node::Kind::Null;
    } else {
      Fail("unexpected character");
    }
    return node;
  }

  // Moves on only after a full match, so Value can try one word after another from the same place.
  // Near the end substr comes out shorter and simply does not match.
  bool Word(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  Node Object(int depth) {
    Node node;
    node.kind = Node::Kind::Object;
    Expect('{');
    if (Peek('}')) {
      ++pos_;
      return node;
    }
    for (;;) {
      // A member is "name": value, or a value alone.
      std::optional<std::string> name;
      // A name is first read as a value, and only a following ':' shows that it was one. In "$id":
      // 0 the first call yields the text $id and the second the 0; a bare 5 is kept as an unnamed
      // value.
      Node value = Value(depth + 1);
      if (value.kind == Node::Kind::String && Peek(':')) {
        ++pos_;
        // The name must be taken out before the next line overwrites the node that holds it.
        name = std::move(value.text);
        value = Value(depth + 1);
      }
      node.names.push_back(std::move(name));
      node.items.push_back(std::move(value));
      if (Peek(',')) {
        // Another member has to follow a comma, so a comma before the closing brace fails in
        // Value.
        ++pos_;
        continue;
      }
      Expect('}');
      return node;
    }
  }

  // Leaves names empty, so Member finds nothing in an array.
  Node Array(int depth) {
    Node node;
    node.kind = Node::Kind::Array;
    Expect('[');
    if (Peek(']')) {
      ++pos_;
      return node;
    }
    for (;;) {
      node.items.push_back(Value(depth + 1));
      if (Peek(',')) {
        ++pos_;
        continue;
      }
      Expect(']');
      return node;
    }
  }

  // Checks the shape and returns the literal unconverted: -12.5e3 passes, while 1. and 2e fail for
  // lack of digits. Value has already seen the first character, so reading it here stays within
  // the text.
  std::string Number() {
    const std::size_t start = pos_;
    auto digits = [&] {
      const std::size_t from = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ > from;
    };
    if (text_[pos_] == '-') ++pos_;
    if (!digits()) Fail("a number needs digits");
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      if (!digits()) Fail("a number needs digits after the point");
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (!digits()) Fail("a number needs digits in its exponent");
    }
    return std::string(text_.substr(start, pos_ - start));
  }

  unsigned Hex4() {
    // Checked once up front, so the loop can read four characters without testing for the end.
    if (pos_ + 4 > text_.size()) Fail("a \\u escape needs four hex digits");
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = text_[pos_++];
      // Makes room for the next digit: 00e9 builds up 0, 0, 0xE, 0xE9.
      value <<= 4;
      if (h >= '0' && h <= '9') value |= static_cast<unsigned>(h - '0');
      else if (h >= 'a' && h <= 'f') value |= static_cast<unsigned>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') value |= static_cast<unsigned>(h - 'A' + 10);
      else Fail("a \\u escape needs four hex digits");
    }
    return value;
  }

  // Picks the shortest encoding for the code point: 0xE9 is below 0x800 and becomes the two bytes
  // C3 A9. String has already refused surrogates.
  static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string String() {
    Expect('"');
    std::string out;
    for (;;) {
      if (pos_ >= text_.size()) Fail("unterminated text");
      const char c = text_[pos_++];
      if (c == '"') return out;
      // Line breaks, tabs and the like must be escaped inside a text, as AppendString does.
      if (static_cast<unsigned char>(c) < 0x20) Fail("a control character in a text");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) Fail("unterminated text");
      const char e = text_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned code = Hex4();
          if (code >= 0xD800 && code <= 0xDBFF) {
            // Word skips no blanks, so the second half must follow the first directly.
            if (!Word("\\u")) Fail("a lone surrogate");
            const unsigned low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) Fail("a lone surrogate");
            // Joins the two halves: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            Fail("a lone surrogate");
          }
          AppendUtf8(out, code);
          break;
        }
        default: Fail("an unknown escape");
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// --- reading: the tree as a map ----------------------------------------------------------------

const Node* Member(const Node& object, std::string_view name) {
  // Unnamed values are passed over, and the first of several equal names is returned.
  for (std::size_t i = 0; i < object.names.size(); ++i) {
    if (object.names[i] && *object.names[i] == name) return &object.items[i];
  }
  return nullptr;
}

const Node& Required(const Node& object, std::string_view name, Node::Kind kind, const char* what) {
  // The result refers into object, which must outlive it. Absence and a wrong kind get separate
  // messages, the second one completed by what.
  const Node* found = Member(object, name);
  if (!found) throw ParseError("no \"" + std::string(name) + "\"");
  if (found->kind != kind) throw ParseError("\"" + std::string(name) + "\" is not " + what);
  return *found;
}

template <class I>
I Integer(const Node& node, const std::string& what) {
  I value{};
  const char* first = node.text.data();
  const char* last = first + node.text.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  // The literal must be used up to its end, so 1.5 and 1e3 are refused although Number accepts
  // them; ec catches values out of range, such as 3000000000 for 32 bits. The kind test keeps a
  // quoted "12" from passing as a number.
  if (node.kind != Node::Kind::Number || ec != std::errc() || end != last) {
    throw ParseError(what + " is not a whole number in range");
  }
  return value;
}

template <class F>
F Floating(const Node& node, const std::string& what) {
  F value{};
  const char* first = node.text.data();
  const char* last = first + node.text.size();
  // Converted straight to F, so the range is that of the declared type: 1e39 is accepted as a
  // double but refused as a float.
  const auto [end, ec] = std::from_chars(first, last, value);
  if (node.kind != Node::Kind::Number || ec != std::errc() || end != last || !std::isfinite(value)) {
    throw ParseError(what + " is not a number in range");
  }
  return value;
}

// Type numbers seen so far and what each names.
class TypeTable {
 public:
  /// The type text of a node's "$type": its full text where it is defined, or the one its bare
  /// number was defined with earlier.
  std::string_view Resolve(const Node& node, const std::string& where) {
    const Node* type = Member(node, "$type");
    if (!type) throw ParseError(where + " has no \"$type\"");
    if (type->kind == Node::Kind::Number) {
      // A bare number is valid only after its definition, which is why ReadMap resolves the root,
      // the comparer and the entries in file order.
      auto it = names_.find(Integer<std::int64_t>(*type, where + "'s type number"));
      if (it == names_.end()) throw ParseError(where + " refers to a type number never defined");
      return it->second;
    }
    if (type->kind != Node::Kind::String) throw ParseError(where + "'s \"$type\" is neither a text nor a number");
    const std::string& text = type->text;
    const auto bar = text.find('|');
    if (bar == std::string::npos) throw ParseError(where + "'s \"$type\" has no type number");
    // The digits before the first bar are wrapped in a number node so that Integer applies its
    // usual checks; text such as "x|name" fails there.
    Node number;
    number.kind = Node::Kind::Number;
    number.text = text.substr(0, bar);
    const auto id = Integer<std::int64_t>(number, where + "'s type number");
    // emplace leaves an existing number untouched and reports it, so a number cannot change its
    // meaning halfway through the file.
    if (!names_.emplace(id, text.substr(bar + 1)).second) {
      throw ParseError(where + " defines type number " + number.text + " again");
    }
    return names_[id];
  }

 private:
  // Resolve returns views into these strings. Inserting into a std::map does not move its
  // elements, so the views hold as long as the table does.
  std::map<std::int64_t, std::string> names_;
};

SaveValue ReadEntryValue(const Node& valueNode, TypeTable& types, const std::string& where) {
  if (valueNode.kind != Node::Kind::Object) throw ParseError(where + " is not a node");
  const std::string_view type = types.Resolve(valueNode, where);
  const Node* value = nullptr;
  for (std::size_t i = 0; i < valueNode.names.size(); ++i) {
    // Named members such as "$id" and "$type" are not the saved value; exactly one unnamed member
    // must be.
    if (valueNode.names[i]) continue;
    if (value) throw ParseError(where + " holds more than one value");
    value = &valueNode.items[i];
  }
  if (!value) throw ParseError(where + " holds no value");
  if (type == kBoolType) {
    if (value->kind == Node::Kind::True) return true;
    if (value->kind == Node::Kind::False) return false;
    throw ParseError(where + " is not true or false");
  }
  // The declared type decides, not the look of the literal: a 3 under the 32-bit float type is
  // stored as a float.
  if (type == kInt32Type) return Integer<std::int32_t>(*value, where);
  if (type == kFloat32Type) return Floating<float>(*value, where);
  if (type == kFloat64Type) return Floating<double>(*value, where);
  throw ParseError(where + " has a type this store does not keep: " + std::string(type));
}

SaveData ReadMap(const Node& root) {
  if (root.kind != Node::Kind::Object) throw ParseError("the file holds no map");
  TypeTable types;
  if (types.Resolve(root, "the map") != kSaveDataType) throw ParseError("the file holds no map of saved values");
  if (const Node* comparer = Member(root, "comparer")) {
    if (comparer->kind != Node::Kind::Object) throw ParseError("\"comparer\" is not a node");
    // The name itself is not used, but resolving it records the number, so that later entries may
    // refer to it and may not define it again.
    types.Resolve(*comparer, "the comparer");
  }
  const auto length = Integer<std::int64_t>(Required(root, "$rlength", Node::Kind::Number, "a number"), "\"$rlength\"");
  const Node& content = Required(root, "$rcontent", Node::Kind::Array, "a list");
  // Catches a list that lost or gained entries, such as a length of 3 over two items. The negative
  // test comes before the cast to unsigned.
  if (length < 0 || static_cast<std::uint64_t>(length) != content.items.size()) {
    throw ParseError("\"$rlength\" is " + std::to_string(length) + " but the list holds " +
                     std::to_string(content.items.size()) + " entries");
  }
  SaveData data;
  for (std::size_t i = 0; i < content.items.size(); ++i) {
    const Node& entry = content.items[i];
    const std::string where = "entry " + std::to_string(i);
    if (entry.kind != Node::Kind::Object) throw ParseError(where + " is not a node");
    const Node& key = Required(entry, "$k", Node::Kind::String, "a text");
    const Node* value = Member(entry, "$v");
    if (!value) throw ParseError(where + " has no \"$v\"");
    SaveValue read = ReadEntryValue(*value, types, where + " ('" + key.text + "')");
    // Set would replace the earlier value without a word, so a repeated key has to be caught
    // before it.
    if (data.Find(key.text)) throw ParseError(where + " repeats the key '" + key.text + "'");
    // Entries are added in file order, so writing the data again lists them in the same order.
    data.Set(key.text, read);
  }
  return data;
}

}  // namespace

std::string WriteSaveFile(const SaveData& data) {
  std::string out;
  // A rough size to save reallocations; the text may grow past it.
  out.reserve(96 + data.size() * 160);
  out += "{\n";
  out += Indent(1) + "\"$id\": 0,\n";
  out += Indent(1) + "\"$type\": ";
  AppendString(out, "0|" + std::string(kSaveDataType));
  out += ",\n";
  out += Indent(1) + "\"comparer\": {\n";
  out += Indent(2) + "\"$id\": 1,\n";
  out += Indent(2) + "\"$type\": ";
  AppendString(out, "1|" + std::string(kComparerType));
  out += "\n" + Indent(1) + "},\n";
  out += Indent(1) + "\"$rlength\": " + std::to_string(data.size()) + ",\n";
  out += Indent(1) + "\"$rcontent\": [";
  // An empty map closes its list on the same line and needs no type table.
  if (data.empty()) {
    out += "]\n}";
    return out;
  }
  out += "\n";
  std::array<int, kKindTypes.size()> typeNumbers{};
  // -1 marks a kind whose type has not been written yet.
  typeNumbers.fill(-1);
  // Types and nodes are numbered separately, but both start at 2 because the map and its comparer
  // have taken 0 and 1.
  int nextType = 2;
  int nextNode = 2;
  const auto& entries = data.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& [key, value] = entries[i];
    out += Indent(2) + "{\n";
    out += Indent(3) + "\"$k\": ";
    AppendString(out, key);
    out += ",\n";
    out += Indent(3) + "\"$v\": {\n";
    out += Indent(4) + "\"$id\": " + std::to_string(nextNode++) + ",\n";
    out += Indent(4) + "\"$type\": ";
    // A reference, so the number assigned below is remembered for later entries. For an int, a
    // bool and another int, the types are written as 2 with its name, 3 with its name and a bare
    // 2, while the node ids run 2, 3, 4.
    int& type = typeNumbers[value.index()];
    if (type < 0) {
      type = nextType++;
      AppendString(out, std::to_string(type) + "|" + std::string(kKindTypes[value.index()]));
    } else {
      out += std::to_string(type);
    }
    out += ",\n" + Indent(4);
    AppendValue(out, value);
    out += "\n" + Indent(3) + "}\n";
    // No comma after the last entry, since Array refuses one before the closing bracket.
    out += Indent(2) + (i + 1 < entries.size() ? "},\n" : "}\n");
  }
  out += Indent(1) + "]\n}";
  return out;
}

SaveFileParse ReadSaveFile(std::string_view text) {
  SaveFileParse result;
  try {
    const Node root = Parser(text).Document();
    // Assigned only after the whole text has been accepted, so an error in a late entry does not
    // hand back half a map. Exceptions other than ParseError, such as running out of memory, go on
    // to the caller.
    result.data = ReadMap(root);
    result.ok = true;
  } catch (const ParseError& e) {
    result.error = e.what();
  }
  return result;
}

}  // namespace Corvane::SaveSystem
