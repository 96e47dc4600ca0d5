// The verbs of «festivos vencimientos», one table: what each takes, its usage, and from it the
// command's own usage line and completion, as the main commands come from theirs.
#pragma once

#include "CommandTypes.h"

#include <array>
#include <cstddef>
#include <string_view>

// The options of a term, as «sumar» takes them.
inline constexpr unsigned TermOptionBits = Bit(OptionId::Saturdays) | Bit(OptionId::Judicial) |
                                           Bit(OptionId::Closures) | Bit(OptionId::Months) | Bit(OptionId::Years) |
                                           Bit(OptionId::CalendarDays) | Bit(OptionId::Email) | Bit(OptionId::Aviso);

// One row tells ReadDeadlines everything it checks before it reads a verb: which word selects it,
// how many values may follow and which options it accepts. The views point at string literals, so
// they stay valid for the whole run.
struct DeadlineVerb {
    std::string_view name;  // "" for the list
    DeadlinesRequest::Verb verb;
    // Counted after the verb's own word has been taken off: "agregar" has 2 and 3 for ASUNTO FECHA
    // [N]. ReadDeadlines indexes the values relying on the least count, so lowering it here means
    // guarding those reads there.
    std::size_t leastValues, mostValues;
    // A mask of Bit(OptionId). An option whose bit is absent is refused with this verb, so a new
    // option has to be added here before the verb can take it.
    unsigned options;
    std::string_view usage;  // its whole usage, in messages about it
    std::string_view brief;  // its part of the command's usage line
};

// The order of the rows is the order of the usage line and of the completion words. VerbOf takes
// the first row whose name matches, so names must differ. The size is written out and has to grow
// with each new row.
inline constexpr std::array<DeadlineVerb, 12> DeadlineVerbs{{
    // name       verb                                 values  options
    {"", DeadlinesRequest::Verb::List, 0, 0,
     Bit(OptionId::Format) | Bit(OptionId::All) | Bit(OptionId::Search) | Bit(OptionId::Office) |
         Bit(OptionId::From) | Bit(OptionId::Until) | Bit(OptionId::Output) | Bit(OptionId::Paper) |
         Bit(OptionId::Mine),
     "festivos vencimientos [--todos] [--mios] [--buscar TEXTO] [--despacho D] [--desde FECHA] [--hasta FECHA] "
     "[--formato texto|csv|json|ics | --formato pdf [-o ARCHIVO] [--papel PAPEL]]",
     "[--todos] [--mios] [--buscar TEXTO] [--despacho D] [--desde FECHA] [--hasta FECHA] [--formato FORMATO [-o ARCHIVO]]"},
    {"agregar", DeadlinesRequest::Verb::Add, 2, 3,
     TermOptionBits | Bit(OptionId::CaseNumber) | Bit(OptionId::Office) | Bit(OptionId::Note) |
         Bit(OptionId::Responsible),
     "festivos vencimientos agregar ASUNTO FECHA [N] [--meses | --años | --calendario] [--correo | --aviso] "
     "[--sabados | --judicial] [--cierres ARCHIVO] [--radicado R] [--despacho D] [--nota T] [--responsable R]",
     "agregar ASUNTO FECHA [N] [las opciones de sumar] [--radicado R] [--despacho D] [--nota T] [--responsable R]"},
    {"cambiar", DeadlinesRequest::Verb::Change, 1, 3,
     TermOptionBits | Bit(OptionId::Subject) | Bit(OptionId::CaseNumber) | Bit(OptionId::Office) | Bit(OptionId::Note) |
         Bit(OptionId::Responsible),
     "festivos vencimientos cambiar N [FECHA [N] [las opciones de sumar]] [--asunto T] [--radicado R] [--despacho D] "
     "[--nota T] [--responsable R]",
     "cambiar N [FECHA [N] [las opciones de sumar]] [--asunto T] [--radicado R] [--despacho D] [--nota T] "
     "[--responsable R]"},
    {"cumplido", DeadlinesRequest::Verb::Done, 1, 1, 0, "festivos vencimientos cumplido N", "cumplido N"},
    {"reabrir", DeadlinesRequest::Verb::Reopen, 1, 1, 0, "festivos vencimientos reabrir N", "reabrir N"},
    {"borrar", DeadlinesRequest::Verb::Delete, 1, 1, 0, "festivos vencimientos borrar N", "borrar N"},
    {"importar", DeadlinesRequest::Verb::Import, 1, 1, 0, "festivos vencimientos importar ARCHIVO", "importar ARCHIVO"},
    {"avisos", DeadlinesRequest::Verb::Reminders, 0, 1, 0, "festivos vencimientos avisos [activar | desactivar]",
     "avisos [activar | desactivar]"},
    {"agenda", DeadlinesRequest::Verb::Agenda, 0, 1, Bit(OptionId::User) | Bit(OptionId::Remove),
     "festivos vencimientos agenda [URL [--usuario U] | --quitar]", "agenda [URL [--usuario U] | --quitar]"},
    {"compartir", DeadlinesRequest::Verb::Share, 0, 1, Bit(OptionId::User) | Bit(OptionId::Remove),
     "festivos vencimientos compartir [URL [--usuario U] | --quitar]", "compartir [URL [--usuario U] | --quitar]"},
    {"sincronizar", DeadlinesRequest::Verb::Sync, 0, 0, Bit(OptionId::AcceptDeletions),
     "festivos vencimientos sincronizar [--aceptar-borrados]", "sincronizar [--aceptar-borrados]"},
    {"resolver", DeadlinesRequest::Verb::Settle, 2, 2, 0, "festivos vencimientos resolver N local|servidor",
     "resolver N local|servidor"},
}};

// Every option a verb takes: what the command takes.
constexpr unsigned DeadlineVerbOptions()
{
    // OR folds repeated bits together: the user option, taken by both "agenda" and "compartir",
    // counts once.
    unsigned options = 0;
    for (const DeadlineVerb& verb : DeadlineVerbs)
        options |= verb.options;
    return options;
}

namespace deadline_verbs {

// Texts joined at compile time: "festivos vencimientos " and each verb's brief, " | " between them;
// the verbs' names, a space between them.
inline constexpr std::string_view UsageHead = "festivos vencimientos ", Between = " | ";

// The size of the array that Joined fills, counted in a first pass because an array's length must
// be known as a constant. Both loops must skip and separate alike: counting too few makes Joined
// write past the end, which stops the compilation, and counting too many leaves NUL characters at
// the end of the text.
template <bool Usage>
constexpr std::size_t JoinedLength()
{
    std::size_t length = Usage ? UsageHead.size() : 0, joined = 0;
    for (const DeadlineVerb& verb : DeadlineVerbs) {
        const std::string_view part = Usage ? verb.brief : verb.name;
        // The list has an empty name, so it gives no completion word, and no separator is counted
        // for it either.
        if (part.empty())
            continue;
        // The post-increment is zero for the first part, which therefore gets no separator. For
        // the names, "agregar" adds 7 and "cambiar" 1 + 7, so 15 after two.
        length += (joined++ ? (Usage ? Between.size() : 1) : 0) + part.size();
    }
    return length;
}

// The second pass: it copies the same parts that JoinedLength counted, in the same order, into an
// array of exactly that length.
template <bool Usage>
constexpr std::array<char, JoinedLength<Usage>()> Joined()
{
    // Zero-filled because a constant expression may not read uninitialised characters. No place is
    // kept for a closing NUL.
    std::array<char, JoinedLength<Usage>()> text{};
    std::size_t at = 0, joined = 0;
    // Copies character by character and moves `at` forward; nothing checks the bound here, as
    // JoinedLength has already fixed it.
    const auto append = [&](std::string_view part) {
        for (const char c : part)
            text[at++] = c;
    };
    if (Usage)
        append(UsageHead);
    for (const DeadlineVerb& verb : DeadlineVerbs) {
        const std::string_view part = Usage ? verb.brief : verb.name;
        if (part.empty())
            continue;
        // `joined` counts the parts written, not the rows seen, so a skipped row before the first
        // part doesn't leave a separator at the start.
        if (joined++)
            append(Usage ? Between : std::string_view(" "));
        append(part);
    }
    return text;
}

// Being constexpr variables, these two are computed by the compiler and keep static storage, which
// the views below need since they only point into them.
inline constexpr auto UsageChars = Joined<true>();
inline constexpr auto CompletionChars = Joined<false>();

}  // namespace deadline_verbs

// «vencimientos»'s usage line and the words completion offers after it.
inline constexpr std::string_view DeadlinesUsage{deadline_verbs::UsageChars.data(), deadline_verbs::UsageChars.size()};
// Built from pointer and size, because the array has no NUL at which a view made from the pointer
// alone could stop.
inline constexpr std::string_view DeadlinesCompletion{deadline_verbs::CompletionChars.data(),
                                                      deadline_verbs::CompletionChars.size()};
