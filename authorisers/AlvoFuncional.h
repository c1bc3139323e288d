#pragma once
// The window that opens the Funcional card windows (query, reply, confirmation) of a
// pre-authorised agreement sale: the card members come back as for every card window
// (AlvoCartao); the prescription, the pre-authorisation and the authorisation number come
// back here, and the request routines read the sale's lines and card number from it.

#include "authorisers/AlvoCartao.h"
#include "platform/xarray/XArray.h"

#include <QString>

// The prescription that the Funcional query records with the holder.
struct ReceitaFuncional {
  QString wReceita, wDataReceita, wConselho, wCodConselho, wUfConselho;
};

class AlvoFuncional : public AlvoCartao {
 public:
  // The query's "&Gravar": the prescription (the card members follow through RecebeCartao).
  virtual void RecebeReceita(const ReceitaFuncional& receita) = 0;
  // Any choice of the reply window: the button "Pré-Autorização" enabled again; the sale is
  // pre-authorised (PreAutorizou) only when `confirmada`, its authorisation confirmed;
  // `descarta` also clears the sale.
  virtual void PreAutorizada(bool confirmada, bool descarta) = 0;
  // "Retornar ao Autorizador" of the confirmation window.
  virtual void RecebeAutorizacao(double wNum_Autor, const QString& wNumChapa) = 0;
  // What the request routines read: the sale's lines (column 8 the line totals) and card.
  virtual const xarray::XArray& ItensFuncional() const = 0;
  virtual QString CartaoFuncional() const = 0;
};

// A Funcional window opened by name takes its target before it shows.
class JanelaFuncional {
 public:
  virtual ~JanelaFuncional() = default;
  virtual void Prepara(AlvoFuncional* alvo) = 0;
};
