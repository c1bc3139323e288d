-- An exchange with an authoriser that can end in an approval, marked (and committed) before its
-- request is handed over and removed inside the transaction of the sale it belongs to: a mark
-- left by a sale never recorded (a rollback, a killed program) names an approval that may still
-- stand at the authoriser, which the next start of the program or of a sale undoes or names.
-- situacao: 'E' handed over, no answer read yet; 'A' approved; 'N' named to the cashier, its undo
-- given up. arquivo and pedido: the exchange's reply and request (COMUNIX: their folders).
create table autorizacoes_pendentes (
  id          {{AUTO_ID}},
  estacao     varchar(30)  not null,
  autorizador varchar(20)  not null,
  situacao    char(1)      not null,
  nsu         varchar(30),
  autorizacao varchar(30),
  cartao      varchar(30),
  valor       numeric(19,4),
  operador    varchar(30),
  emp_codigo  smallint,
  est_codigo  smallint,
  ped_numero  integer,
  ped_compl   varchar(10),
  arquivo     varchar(255),
  pedido      varchar(255),
  criada      timestamp
);
create index autorizacoes_pendentes_estacao on autorizacoes_pendentes (estacao, id);
