// Social-network handles and hashtags.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "twitter" entity (count 0, no language) over the touched token when
// its whole text is '@' or '#' followed by letters, digits and underscores
// ("@user_1", "#tag"), or null. A plain word ("user") is no handle, nor are
// "@" alone or "@user.name".
//
// A token that carries no marker but is attached to a marker token before it
// makes an entity over both; the word tokenizer's tokens are never attached.
Entity* recognizeTwitter(Token* touched);

}  // namespace orvik
