#pragma once
// What the product-sales designs read of their filter windows while the report runs: the
// period texts and the classification break, and per report its own boxes. A design holds
// the interface, so it can run over a recordset of the right shape without the window.

#include "reports/DesenhoVendas.h"

namespace ProdutosVendidos {

// The classification break: optQuebra(1) and its four levels chkDep, chkCla, ChkSub, chkCol.
class JanelaClassificacao : public relatorios::JanelaPeriodo {
 public:
  virtual bool Classificacao() const = 0;
  virtual bool Departamento() const = 0;
  virtual bool Classe() const = 0;
  virtual bool Subclasse() const = 0;
  virtual bool Colecao() const = 0;
};

// Products by period and nature: the breaks by customer, seller and city.
class JanelaProdNatop : public virtual JanelaClassificacao {
 public:
  virtual bool QuebraCliente() const = 0;   // chkCliente
  virtual bool QuebraVendedor() const = 0;  // chkVendedor
  virtual bool QuebraCidade() const = 0;    // chkCidade
};

// Products by seller: "Rezeza" (chkVendas) restricts the sales totals of the shares.
class JanelaProdVendedor : public virtual JanelaClassificacao {
 public:
  virtual bool SoRelatorios() const = 0;
};

// Products by customer: chkGrupos ("Lista Grupos") and chkQuebra ("Sem Quebras").
class JanelaProdClientes : public virtual JanelaClassificacao {
 public:
  virtual bool Grupos() const = 0;
  virtual bool SemQuebras() const = 0;
};

// Products by city: "Rezeza" (chkVendas) restricts the sales totals of the shares.
class JanelaProdCidade : public relatorios::JanelaPeriodo {
 public:
  virtual bool SoRelatorios() const = 0;
};

// Product margin: the breaks by month (chkMes) and by day (chkDia).
class JanelaProdMargem : public virtual JanelaClassificacao {
 public:
  virtual bool Mes() const = 0;
  virtual bool Dia() const = 0;
};

// Products sold by period (with their cost): the break by day (chkDia).
class JanelaProdPeriodo : public virtual JanelaClassificacao {
 public:
  virtual bool Dia() const = 0;
};

// Sales by classification: the level of the rows, 1 department ... 4 collection.
class JanelaDeptoCla : public relatorios::JanelaPeriodo {
 public:
  virtual int Nivel() const = 0;
};

}  // namespace ProdutosVendidos
