-- Product transfers and the shortage register.

-- A transfer line also carries the nature of operation it was entered under (positions 35
-- and 36 of the transfer's line row).
alter table pedidos_itens add column item_natoper varchar(10);
alter table pedidos_itens add column item_nocomp varchar(10);

-- One row per product a customer asked for and the shop did not have. comp_numero and
-- comp_compl name the purchase order that bought it (written by the purchasing side).
create table faltas (
  id           {{AUTO_ID}},
  emp_codigo   smallint      not null,
  est_codigo   smallint      not null,
  col_codigo   integer,
  cf_docto     varchar(18),
  prod_codigo  varchar(20),
  fal_datahora timestamp,
  fal_prevista timestamp,
  fal_qtde     numeric(19,4),
  fal_obs      varchar(255),
  fal_status   varchar(1)    default 'N',
  comp_numero  integer,
  comp_compl   varchar(20)
);
create index faltas_dia on faltas (emp_codigo, est_codigo, fal_datahora);
