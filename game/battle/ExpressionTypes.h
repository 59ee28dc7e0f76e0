// The kinds a snake's face, tail and reactions are told apart by.
#pragma once

namespace qk::main {

// What a face is doing; the order is the priority rule's (above Masticate nothing plays).
enum class ExpressionSceneType { Idle = 0, Kill = 1, KillingSpree = 2, Dead = 3, Eat = 4, Masticate = 5, Tail = 6 };

// What an animated item is: a face, a tail, or a reaction beside the head.
enum class SpineType { Face = 0, Tail = 1, Reaction = 2 };

// Animation names of the previews: each value plays the animation named like it.
enum class ExpressionType {
    NormalExpression = 0,
    Eat = 1,
    Angry = 2,
    Hit1 = 3,
    Hit2 = 4,
    KillingSpree = 5,
    Masticate = 6,
    Sarcasm = 7,
    Vectory = 8
};

// The reaction shown beside the head: Happy after a kill (left), Angry after a death (right).
enum class ReactionType { Deafult = 0, Happy = 1, Angry = 2 };

// The static face part a row describes (its Part column).
enum class StaticFacePart { Eyes = 0, Mouth = 1 };

}  // namespace qk::main
