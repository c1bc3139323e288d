#pragma once
// The government pharmacy programme as the sale screens see it: the products its window
// confirmed for this station's request, the emptying of this station's work rows, the
// authorisation handed to one sale, and the reversal of an authorisation without its window.

#include "authorisers/PendenciaAutorizacao.h"
#include "authorisers/farmaciapopular/FPopular.h"

#include <QStringList>
#include <optional>

namespace FarmaciaPopular {

// This station's confirmed product codes in the order read (their patient's shares through
// LinhasConfirmadas); nothing when the read failed (reported).
std::optional<QStringList> ItensConfirmados();

// Empties this station's request rows, then its confirmed rows.
void EsvaziaTrabalho();

// The compact authorisation of the last confirmation, handed over once: it is cleared here.
QString TomaAutorizacao();

// The reversal of a confirmed authorisation (its 19 characters or the compact form the sale
// holds) with the stored login, password and CNPJ, for a sale whose recording failed after the
// confirmation. True when the programme cancelled it: the confirmation's mark goes with it;
// otherwise the reason is shown, naming the approval with what `fatos` adds (the sale's amount and
// order), and the mark is left to the next start of a sale.
bool EstornaAutorizacao(const QString& codigo, const convenio::Pendencia& fatos = {});
// The message of a reversal that could not even be sent: the authorisation named with the reason.
QString AvisoEstornoNaoEnviado(const QString& datasus, const QString& erro);

// The settling of a confirmation's pending mark: a request never taken is withdrawn, otherwise
// the authorisation is reversed.
convenio::DesfechoPendencia DesfazPendente(const convenio::Pendencia& p);

}  // namespace FarmaciaPopular
